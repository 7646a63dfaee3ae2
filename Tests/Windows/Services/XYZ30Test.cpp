// The run registry's stop checks.
#include "Windows/Services/XYZ30_y.h"

#include "Support/OnWorker.h"

#include <gtest/gtest.h>

// OnWorker gives back the text of what its function threw, and an empty string if nothing was
// thrown.
TEST(XYZ30Test, CheckRaisesOnlyForAStoppedRunOfARegisteredThread) {
    // Never registered: nothing, whoever else was stopped.
    EXPECT_EQ(OnWorker([] { CyXYZ30::Check(); }), "");
    EXPECT_NO_THROW(CyXYZ30::Stop(0));
    EXPECT_EQ(OnWorker([] {
                  const uint32_t id = CyXYZ30::Add();
                  CyXYZ30::Start();
                  CyXYZ30::Check();  // running: nothing
                  CyXYZ30::Stop(id);
                  try {
                      CyXYZ30::Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_();
                  } catch (...) {
                      // The registration is removed before the exception travels on, since the
                      // Remove of the normal path is not reached.
                      CyXYZ30::Remove(id);
                      throw;
                  }
              }),
              "stop");
    // A new run after the stop passes again; a fresh Add resets the state.
    EXPECT_EQ(OnWorker([] {
                  const uint32_t id = CyXYZ30::Add();
                  const Int64 first = CyXYZ30::Start();
                  CyXYZ30::Stop(id);
                  // The run number rises by two here, so the Stop in between moves it as well as
                  // the Start. After the second Add below it begins at 0 again.
                  EXPECT_EQ(CyXYZ30::Start(), first + 2);
                  CyXYZ30::Check();
                  CyXYZ30::Add();
                  EXPECT_EQ(CyXYZ30::Start(), 0);
                  CyXYZ30::Remove(id);
              }),
              "");
}

TEST(XYZ30Test, OnTheMainThreadTheResolverCheckDoesNothing) {
    ASSERT_TRUE(CyXYZ30::IsMainThread());
    EXPECT_NO_THROW(CyXYZ30::Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_());
    EXPECT_NO_THROW(CyXYZ30::MUST_BE_MAIN_THREAD());
    // The opposite check needs a worker, where it passes without raising.
    EXPECT_EQ(OnWorker([] { CyXYZ30::MUST_BE_THREAD(); }), "");
}
