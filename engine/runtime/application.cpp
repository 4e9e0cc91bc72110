// The application base: records the one application object.
#include "engine/runtime/application.h"

namespace eng {
namespace {
Application* current_application = nullptr;
}  // namespace

Application::Application() { current_application = this; }

Application::~Application() {
  if (current_application == this) current_application = nullptr;
}

Application* Application::current() { return current_application; }

}  // namespace eng
