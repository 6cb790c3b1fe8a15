#pragma once

namespace Ovix::MoxaToolkit {

// Records that keep a run-time form next to their stored fields implement these hooks; the
// engine's record traits call them around writing, reading and copying.
class ISerializationCallbackReceiver {
 public:
  virtual ~ISerializationCallbackReceiver() = default;
  // Before the stored fields are written (or copied from): fill them from the run-time form.
  virtual void OnBeforeSerialize() = 0;
  // After the stored fields were read (or copied into): rebuild the run-time form. May throw
  // when the stored fields are inconsistent.
  virtual void OnAfterDeserialize() = 0;
};

}  // namespace Ovix::MoxaToolkit
