// Host calls over the Java Native Interface: finds a static method of a Java class by class path,
// name and signature and calls it on the calling thread. The Android build's eng::HostCalls.
// Depends on: engine/services/host.h and <jni.h> (the NDK's on Android, a JDK's on the desktop,
// where it is tested).
#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "engine/services/host.h"

namespace eng {

// Every call looks its class up again, so nothing Java-side is cached and no global reference is
// held. Each call gets the calling thread's JNIEnv; a thread the VM does not know is attached for
// the call and detached after it, so no thread is left attached when it ends.
//
// Threads: the game calls the host only on its frame thread. FindClass resolves application
// classes through the class loader of the Java code that entered native code on that thread, so
// the frame thread must be one the app's Java side started (the activity's main thread or a Java
// thread it runs the frame loop on). A thread that native code created and this class attaches
// sees only the system classes; then lookups of the activity class fail and calls return false.
//
// Only "()V" is supported: a method with arguments cannot be called without them, and a method
// with a result must be called through the call of its return type.
class JniHost final : public HostCalls {
 public:
  // Told about faults the call survived: a Java exception thrown by the host method, an
  // unsupported signature, a thread that could not be attached.
  using FaultReport = std::function<void(const std::string& message)>;

  explicit JniHost(JavaVM* vm, FaultReport report = {});

  // False, having called nothing, when the VM is missing, the signature is not "()V", or the
  // class or static method does not exist. True once the method was called, also when it threw:
  // its exception is reported and cleared. No Java exception is left pending either way.
  bool call_static(const std::string& class_path, const std::string& method,
                   const std::string& signature) override;

 private:
  bool call_on(JNIEnv* env, const std::string& class_path, const std::string& method);
  void report(const std::string& message) const;
  // Clears the pending exception and reports it, with `what` in front of its description.
  void clear_and_report(JNIEnv* env, const std::string& what) const;

  JavaVM* vm_ = nullptr;
  FaultReport report_;
};

}  // namespace eng
