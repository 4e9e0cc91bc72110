// Host calls over JNI against a real Java VM: calls reach the Java methods; missing classes and
// methods, unsupported signatures and throwing host methods cost only the call and leave no Java
// exception pending. Every test also checks that -Xcheck:jni saw no misuse of the interface.
#include "backends/jni/jni_host.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/jni/java_vm.h"

namespace {

using jni_test::kHostClass;

class JniHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(jni_test::vm(), nullptr);
    jni_test::take_host_calls();
    jni_test::take_vm_warnings();
  }
  void TearDown() override {
    EXPECT_FALSE(jni_test::env()->ExceptionCheck()) << "a Java exception was left pending";
    jni_test::env()->ExceptionClear();
    EXPECT_EQ(jni_test::take_vm_warnings(), "");
  }

  bool call(const std::string& method) { return host.call_static(kHostClass, method, "()V"); }

  std::vector<std::string> reports;
  eng::JniHost host{jni_test::vm(), [this](const std::string& m) { reports.push_back(m); }};
};

TEST_F(JniHostTest, CallsReachTheHostMethodsInOrder) {
  EXPECT_TRUE(call("moreGames"));
  EXPECT_TRUE(call("extiDialog"));
  EXPECT_TRUE(call("moreGames"));
  EXPECT_TRUE(call("showChartboost_FULLAD"));
  EXPECT_EQ(jni_test::take_host_calls(), "moreGames extiDialog moreGames showChartboost_FULLAD");
  EXPECT_TRUE(reports.empty());
}

TEST_F(JniHostTest, AFailedLookupCostsOnlyTheCall) {
  struct Case {
    const char* class_path;
    const char* method;
    const char* signature;
    bool reported;  // lookups that fail are normal; a signature we cannot call is a fault
  };
  const Case cases[] = {
      {"glamberly/test/NoSuchActivity", "moreGames", "()V", false},
      {"", "moreGames", "()V", false},
      {kHostClass, "noSuchMethod", "()V", false},
      {kHostClass, "", "()V", false},
      {kHostClass, "notStatic", "()V", false},     // an instance method is not a host method
      {kHostClass, "withArgument", "()V", false},  // declared as (I)V
      {kHostClass, "withArgument", "(I)V", true},  // would need an argument we cannot pass
      {kHostClass, "withResult", "()I", true},     // would need a call of its result type
      {kHostClass, "moreGames", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.class_path) + " " + c.method + " " + c.signature);
    reports.clear();
    EXPECT_FALSE(host.call_static(c.class_path, c.method, c.signature));
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    EXPECT_EQ(jni_test::take_host_calls(), "");
    EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
    // The failure leaves the interface usable: the next call goes through.
    EXPECT_TRUE(call("rateUs"));
    EXPECT_EQ(jni_test::take_host_calls(), "rateUs");
  }
}

TEST_F(JniHostTest, AThrowingHostMethodWasCalledAndItsExceptionIsClearedAndReported) {
  EXPECT_TRUE(call("throwing"));
  EXPECT_FALSE(jni_test::env()->ExceptionCheck());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "host method throwing threw: java.lang.IllegalStateException: the host failed");
  EXPECT_TRUE(call("shareApp"));
  EXPECT_EQ(jni_test::take_host_calls(), "throwing shareApp");
}

TEST_F(JniHostTest, AnExceptionOtherCodeLeftPendingIsClearedBeforeTheLookup) {
  JNIEnv* env = jni_test::env();
  jclass type = env->FindClass("java/lang/IllegalArgumentException");
  ASSERT_FALSE(env->ExceptionCheck());
  env->ThrowNew(type, "left over");
  env->DeleteLocalRef(type);

  EXPECT_TRUE(call("displayVideoAds"));
  EXPECT_EQ(jni_test::take_host_calls(), "displayVideoAds");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "a Java exception was left pending before displayVideoAds: "
            "java.lang.IllegalArgumentException: left over");
}

TEST_F(JniHostTest, ManyCallsHoldNoLocalReferences) {
  // -Xcheck:jni warns once a thread holds more local references than it asked for; a class or
  // exception reference kept by each call would cross that line long before the end.
  for (int i = 0; i < 200; ++i) {
    call("showFullAd");
    call("throwing");
    call("noSuchMethod");
  }
  EXPECT_EQ(reports.size(), 200u);
  jni_test::take_host_calls();
}

TEST_F(JniHostTest, AThreadTheVmDoesNotKnowIsAttachedOnlyForTheCall) {
  bool called = false;
  jint before = JNI_OK;
  jint after = JNI_OK;
  std::thread native([&] {
    void* env = nullptr;
    before = jni_test::vm()->GetEnv(&env, JNI_VERSION_1_6);
    called = call("AppLovin_FullAd");
    after = jni_test::vm()->GetEnv(&env, JNI_VERSION_1_6);
  });
  native.join();
  EXPECT_EQ(before, JNI_EDETACHED);
  EXPECT_TRUE(called);
  EXPECT_EQ(after, JNI_EDETACHED);
  // The system class loader of an attached thread finds the test class: it is on the class path.
  EXPECT_EQ(jni_test::take_host_calls(), "AppLovin_FullAd");
}

TEST(JniHostWithoutVm, CallsNothing) {
  eng::JniHost host(nullptr);
  EXPECT_FALSE(host.call_static(kHostClass, "moreGames", "()V"));
}

}  // namespace
