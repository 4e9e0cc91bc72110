# Finds the Java Native Interface for the JNI host backend and its tests.
# On Android the NDK's <jni.h> is all there is. On the desktop one JDK is picked explicitly and
# serves for everything: its headers, its libjvm.so for the tests and its javac for their classes.
if(ANDROID)
  find_package(JNI REQUIRED)
  return()
endif()

# CMake's FindJNI does not look for JDK 17 by itself, and a machine may hold several JDKs: take
# JAVA_HOME (CMake variable, then environment), else the JDK the javac on the PATH belongs to.
if(NOT JAVA_HOME)
  if(DEFINED ENV{JAVA_HOME} AND IS_DIRECTORY "$ENV{JAVA_HOME}")
    file(TO_CMAKE_PATH "$ENV{JAVA_HOME}" _glamberly_jdk)
  else()
    find_program(GLAMBERLY_JAVAC_ON_PATH javac REQUIRED)
    file(REAL_PATH "${GLAMBERLY_JAVAC_ON_PATH}" _glamberly_javac)
    cmake_path(GET _glamberly_javac PARENT_PATH _glamberly_jdk)  # .../bin
    cmake_path(GET _glamberly_jdk PARENT_PATH _glamberly_jdk)    # the JDK
  endif()
  set(JAVA_HOME "${_glamberly_jdk}" CACHE PATH "JDK for the JNI backend and its tests")
  unset(_glamberly_jdk)
  unset(_glamberly_javac)
endif()

find_package(JNI REQUIRED COMPONENTS JVM)
# The Java compiler of the same JDK, so the classes it writes load in that JDK's JVM.
find_program(GLAMBERLY_JAVAC javac PATHS "${JAVA_HOME}/bin" NO_DEFAULT_PATH REQUIRED)
