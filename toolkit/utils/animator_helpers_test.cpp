/*
 * Checks the parameter lookup and the cached parameter against an animator whose controller
 * defines a single parameter, "Show". The cases cover exact, case-sensitive matching, a hash that
 * outlives a change of name, and validity before and after an animator is consulted.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/core.h"
#include "toolkit/utils/animator_cached_parameter.h"
#include "toolkit/utils/animator_extensions.h"

namespace {

using namespace Ovix::MoxaToolkit;

TEST(AnimatorHelpersTest, ParametersAreFoundByExactNameAndHashedOnce) {
  eng::World world;
  auto controller = std::make_unique<eng::AnimatorController>();
  eng::AnimatorParameterDef show;
  show.name = "Show";
  controller->parameters.push_back(show);
  auto* animator = eng::GameObject::Create("Menu")->AddComponent<eng::Animator>();
  animator->runtimeAnimatorController = controller.get();

  EXPECT_TRUE(AnimatorExtensions::ContainsParam(*animator, "Show"));
  EXPECT_FALSE(AnimatorExtensions::ContainsParam(*animator, "show"));
  EXPECT_FALSE(AnimatorExtensions::ContainsParam(*animator, "Hide"));

  AnimatorCachedParameter p{"Show"};
  EXPECT_EQ(p.Hash(), eng::Animator::StringToHash("Show"));
  // Only the name changes here; _hash was filled by the call above and is not computed again.
  p.name = "Other";
  EXPECT_EQ(p.Hash(), eng::Animator::StringToHash("Show"));  // cached
  EXPECT_TRUE(p.Valid());
  AnimatorCachedParameter hide{"Hide"};
  // This call caches true, so the update below must overwrite a value already cached.
  EXPECT_TRUE(hide.Valid());
  hide.UpdateValidityForAnimator(*animator);
  EXPECT_FALSE(hide.Valid());
  AnimatorCachedParameter shown{"Show"};
  // The name is found, so _valid stays unset and Valid() falls back to the check for an empty
  // name.
  shown.UpdateValidityForAnimator(*animator);
  EXPECT_TRUE(shown.Valid());
  EXPECT_FALSE(AnimatorCachedParameter{}.Valid());  // no name
}

}  // namespace
