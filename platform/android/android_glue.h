// Android glue of the game's native library: the Java VM recorded when the app loads the library,
// the start-up hook that creates the application, and the host calls that reach the activity.
// Depends on <jni.h> and the engine's host-call interface.
#pragma once

#include <jni.h>

#include <memory>

#include "engine/services/host.h"

// Called by the engine's Android entry once, with the calling thread's JNIEnv, before anything
// else of the game runs: writes one debug line to the Android log under the tag "main" and creates
// the one GameApplication, which the application base records as the current application. Later
// calls (an activity recreated in a process that still holds the library) create nothing.
extern "C" JNIEXPORT void glamberly_start_up(JNIEnv* env);

// The engine's host-call service on Android: static methods of Java classes through JNI, on the
// VM that loaded the library. Faults the calls survive go to the engine's error trace.
std::unique_ptr<eng::HostCalls> android_host_calls();
