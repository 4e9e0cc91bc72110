// Host-method service: "call static method NAME with signature SIG of class PATH" on the
// platform host (the Android activity through JNI, the desktop shell on a computer).
// Depends on: the standard library only; implemented in backends/ (jni/ and the desktop shell).
#pragma once

#include <string>

namespace eng {

class HostCalls {
 public:
  virtual ~HostCalls() = default;
  // Finds and calls the static method. Returns false, having done nothing else, when the class
  // or the method does not exist; a failed lookup leaves no error pending in the host.
  virtual bool call_static(const std::string& class_path, const std::string& method,
                           const std::string& signature) = 0;
};

}  // namespace eng
