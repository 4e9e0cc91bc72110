// Android glue of the game's native library: JNI_OnLoad records the Java VM, the start-up hook
// creates the application, and the host calls are built on that VM.
// Depends on <jni.h>, the Android log (Android builds only), the game's application, the JNI host.
#include "platform/android/android_glue.h"

#if defined(__ANDROID__)
#include <android/log.h>
#else
#include <cstdio>
#endif

#include <string>

#include "app/game_application.h"
#include "backends/jni/jni_host.h"
#include "engine/runtime/engine.h"

namespace {

JavaVM* g_vm = nullptr;  // the process's one VM
bool g_application_created = false;

void log_start_up() {
#if defined(__ANDROID__)
  __android_log_write(ANDROID_LOG_DEBUG, "main", "glamberly_start_up: creating the application");
#else
  std::fputs("main: glamberly_start_up: creating the application\n", stderr);
#endif
}

}  // namespace

// Runs when System.loadLibrary loads the library, before any native method can be called.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  g_vm = vm;
  return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void glamberly_start_up(JNIEnv* env) {
  // A process keeps the library, and this state, when Android recreates the activity; the game
  // has exactly one application for the life of the process.
  if (g_application_created) return;
  g_application_created = true;
  if (g_vm == nullptr && env != nullptr) env->GetJavaVM(&g_vm);  // loaded without JNI_OnLoad
  log_start_up();
  // Owned by no one on purpose: the application base records it as the current application, and
  // it lives until the process ends.
  new GameApplication();
}

std::unique_ptr<eng::HostCalls> android_host_calls() {
  return std::make_unique<eng::JniHost>(g_vm, [](const std::string& message) {
    if (eng::Engine::exists()) eng::engine().error("jni", message);
  });
}
