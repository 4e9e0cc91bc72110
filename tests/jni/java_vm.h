// The one Java VM of the JNI test binary: created once for the process (a JVM cannot be created
// twice), with -Xcheck:jni on, the test's host class on its class path and its output captured.
// Depends on <jni.h> and GoogleTest.
#pragma once

#include <jni.h>

#include <string>

namespace jni_test {

// Class path of the Java stand-in for the app's host activity.
inline constexpr const char* kHostClass = "glamberly/test/HostActivity";

JavaVM* vm();
// The JNIEnv of the thread that created the VM (the test thread).
JNIEnv* env();

// Names of the host methods that reached Java since the last take, space-separated, in order.
std::string take_host_calls();

// Warnings the VM printed since the last take (-Xcheck:jni reports JNI misuse this way).
std::string take_vm_warnings();

}  // namespace jni_test
