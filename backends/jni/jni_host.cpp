// Host calls over the Java Native Interface: look the class and static method up, call it, and
// leave no Java exception pending whatever happened. See jni_host.h for the threading rules.
// Depends on <jni.h> only.
#include "backends/jni/jni_host.h"

#include <utility>

namespace eng {
namespace {

// The thread's JNIEnv, attaching the thread for the length of one call when the VM does not know
// it. Detaching ends the call, so a thread native code created is not left attached at its end
// (which the Android runtime treats as fatal).
class ThreadEnv {
 public:
  explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
    void* env = nullptr;
    const jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) {
      env_ = static_cast<JNIEnv*>(env);
    } else if (got == JNI_EDETACHED) {
#if defined(__ANDROID__)
      JNIEnv* attached = nullptr;  // the NDK's declaration takes a JNIEnv**
      if (vm_->AttachCurrentThread(&attached, nullptr) == JNI_OK) env_ = attached;
#else
      if (vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) env_ = static_cast<JNIEnv*>(env);
#endif
      attached_ = env_ != nullptr;
    }
  }
  ~ThreadEnv() {
    if (attached_) vm_->DetachCurrentThread();
  }
  ThreadEnv(const ThreadEnv&) = delete;
  ThreadEnv& operator=(const ThreadEnv&) = delete;

  JNIEnv* get() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

// The throwable's toString(), or a stand-in when even that fails. Leaves nothing pending.
std::string describe(JNIEnv* env, jthrowable thrown) {
  std::string text = "(no description)";
  jclass type = env->GetObjectClass(thrown);
  jmethodID to_string = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
  if (to_string != nullptr) {
    auto str = static_cast<jstring>(env->CallObjectMethod(thrown, to_string));
    if (!env->ExceptionCheck() && str != nullptr) {
      if (const char* chars = env->GetStringUTFChars(str, nullptr)) {
        text = chars;
        env->ReleaseStringUTFChars(str, chars);
      }
    }
    if (str != nullptr) env->DeleteLocalRef(str);
  }
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(type);
  return text;
}

}  // namespace

JniHost::JniHost(JavaVM* vm, FaultReport report) : vm_(vm), report_(std::move(report)) {}

bool JniHost::call_static(const std::string& class_path, const std::string& method,
                          const std::string& signature) {
  if (vm_ == nullptr) return false;
  if (signature != "()V") {
    report("host method " + method + ": signature " + signature + " is not supported, only ()V");
    return false;
  }
  ThreadEnv env(vm_);
  if (env.get() == nullptr) {
    report("host method " + method + ": this thread could not be attached to the Java VM");
    return false;
  }
  return call_on(env.get(), class_path, method);
}

bool JniHost::call_on(JNIEnv* env, const std::string& class_path, const std::string& method) {
  // No JNI function but the exception ones may run while an exception is pending; one left over
  // by other native code would make every lookup below undefined.
  if (env->ExceptionCheck())
    clear_and_report(env, "a Java exception was left pending before " + method);

  jclass type = env->FindClass(class_path.c_str());
  if (type == nullptr) {
    env->ExceptionClear();  // NoClassDefFoundError: a missing class costs only the call
    return false;
  }
  jmethodID id = env->GetStaticMethodID(type, method.c_str(), "()V");
  if (id == nullptr) {
    env->ExceptionClear();  // NoSuchMethodError
    env->DeleteLocalRef(type);
    return false;
  }
  env->CallStaticVoidMethod(type, id);
  // The method was found and called, so the call counts; what it threw is reported and dropped
  // so that it does not poison the next JNI call.
  if (env->ExceptionCheck()) clear_and_report(env, "host method " + method + " threw");
  env->DeleteLocalRef(type);
  return true;
}

void JniHost::report(const std::string& message) const {
  if (report_) report_(message);
}

void JniHost::clear_and_report(JNIEnv* env, const std::string& what) const {
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  if (thrown == nullptr) return;
  const std::string text = describe(env, thrown);
  env->DeleteLocalRef(thrown);
  report(what + ": " + text);
}

}  // namespace eng
