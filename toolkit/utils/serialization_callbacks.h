#pragma once
#include <exception>
#include <type_traits>

#include "engine/core/reflect.h"

namespace Ovix::MoxaToolkit {

// Records that keep a run-time form next to their stored fields implement these hooks; the
// JSON traits below call them around writing, reading and copying.
class ISerializationCallbackReceiver {
 public:
  virtual ~ISerializationCallbackReceiver() = default;
  // Before the stored fields are written (or copied from): fill them from the run-time form.
  virtual void OnBeforeSerialize() = 0;
  // After the stored fields were read (or copied into): rebuild the run-time form. May throw
  // when the stored fields are inconsistent.
  virtual void OnAfterDeserialize() = 0;
};

template <class T>
concept SerializationCallbacks = eng::Reflectable<T> && std::is_base_of_v<ISerializationCallbackReceiver, T>;

}  // namespace Ovix::MoxaToolkit

namespace eng {

// Reflected records with hooks. A hook that throws while reading is reported through the
// reading context (file and pointer) and the record keeps what the hook left.
template <Ovix::MoxaToolkit::SerializationCallbacks T>
struct JsonIO<T> {
  static void Write(const T& v, Json& j, SerialWriter* w) {
    T& m = const_cast<T&>(v);  // the hook refreshes the stored lists, not the logical value
    m.OnBeforeSerialize();
    FieldList fields;
    CollectFields(m, fields);
    j = Json::object();
    for (auto& f : fields) f.ops->write(f.ptr, j[f.name], w);
  }
  static void Read(T& v, const Json& j, SerialReader& r) {
    if (!j.is_object()) {
      r.Error(std::string("expected an object, found ") + j.type_name());
      return;
    }
    FieldList fields;
    CollectFields(v, fields);
    ReadFields(fields, j, r);
    try {
      v.OnAfterDeserialize();
    } catch (const std::exception& e) {
      r.Error(e.what());
    }
  }
  static void Copy(T& d, const T& s, const RefRemap* m) {
    T& src = const_cast<T&>(s);
    src.OnBeforeSerialize();
    FieldList fd, fs;
    CollectFields(d, fd);
    CollectFields(src, fs);
    for (size_t i = 0; i < fd.size(); ++i) fd[i].ops->copy(fd[i].ptr, fs[i].ptr, m);
    d.OnAfterDeserialize();
  }
};

}  // namespace eng
