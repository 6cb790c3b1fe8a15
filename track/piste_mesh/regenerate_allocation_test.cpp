// Regenerate allocates per mesh, never per vertex: counts every operator new in this binary
// and compares a small mesh with one a hundred times larger.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "track/piste_mesh/piste_fixture.h"

// The replacements below pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every plain form is replaced, so that each allocation and its release meet the same pair.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class RegenerateAllocationTest : public ::testing::Test, public piste_testing::PisteScene {};

long AllocationsOfRegenerate(TrajectoryMeshGenerator& generator) {
  const long before = g_allocations.load();
  generator.Regenerate();
  return g_allocations.load() - before;
}

TEST_F(RegenerateAllocationTest, AllocationCountDoesNotGrowWithTheMesh) {
  trajectory->points = piste_testing::StraightLine({{0, 0, 0}, {0, -5, 20}, {0, -8, 40}, {0, -9, 60}});
  groundDef().borderSubdivisions = 3;
  groundDef().pisteSubdivisions = 6;
  groundDef().subdivisionsCount = 2;
  generator->Regenerate();  // first-use caches (registries, physics world) out of the way
  const long small = AllocationsOfRegenerate(*generator);
  groundDef().subdivisionsCount = 200;
  const long large = AllocationsOfRegenerate(*generator);
  EXPECT_EQ(small, large);
  EXPECT_LT(small, 40);
}

}  // namespace
