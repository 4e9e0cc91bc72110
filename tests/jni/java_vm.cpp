// The one Java VM of the JNI test binary, created in a GoogleTest environment before the first
// test and destroyed after the last. Its printed output is copied to stderr and kept, so tests can
// assert that -Xcheck:jni found no misuse of the interface.
#include "tests/jni/java_vm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <vector>

namespace jni_test {
namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

std::mutex g_output_mutex;
std::string g_output;

// The VM prints through this hook (its own threads too, hence the lock).
jint JNICALL capture_output(FILE* stream, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char buffer[2048];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (n > 0) {
    std::lock_guard<std::mutex> lock(g_output_mutex);
    g_output.append(buffer, static_cast<size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
  }
  return std::vfprintf(stream != nullptr ? stream : stderr, format, args);
}

class JavaVmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string class_path = std::string("-Djava.class.path=") + GLAMBERLY_TEST_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(class_path.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&capture_output)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK) << "could not create the Java VM";
    g_env = static_cast<JNIEnv*>(env);
  }

  void TearDown() override {
    if (g_vm != nullptr) g_vm->DestroyJavaVM();
    g_vm = nullptr;
    g_env = nullptr;
  }
};

// Registered before main runs; GoogleTest owns it.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

}  // namespace

JavaVM* vm() { return g_vm; }
JNIEnv* env() { return g_env; }

std::string take_host_calls() {
  JNIEnv* e = env();
  jclass type = e->FindClass(kHostClass);
  if (e->ExceptionCheck() || type == nullptr) {
    e->ExceptionClear();
    ADD_FAILURE() << "the test's host class is not on the class path";
    return {};
  }
  std::string calls;
  jmethodID take = e->GetStaticMethodID(type, "takeCalls", "()Ljava/lang/String;");
  if (!e->ExceptionCheck() && take != nullptr) {
    auto text = static_cast<jstring>(e->CallStaticObjectMethod(type, take));
    if (!e->ExceptionCheck() && text != nullptr) {
      const char* chars = e->GetStringUTFChars(text, nullptr);
      if (!e->ExceptionCheck() && chars != nullptr) {
        calls = chars;
        e->ReleaseStringUTFChars(text, chars);
      }
    }
    if (text != nullptr) e->DeleteLocalRef(text);
  }
  if (e->ExceptionCheck()) {
    e->ExceptionClear();
    ADD_FAILURE() << "reading the host calls back threw";
  }
  e->DeleteLocalRef(type);
  return calls;
}

std::string take_vm_warnings() {
  std::lock_guard<std::mutex> lock(g_output_mutex);
  std::istringstream lines(g_output);
  g_output.clear();
  std::string warnings;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("WARNING") != std::string::npos) warnings += line + "\n";
  }
  return warnings;
}

}  // namespace jni_test

// The VM keeps its own allocations (method ids, threads, class data) to the end of the process and
// frees few of them even when destroyed; the leak checker of sanitizer builds is told to look only
// at ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\n"; }
