#include "runner.h"

#include <windows.h>

#include <objbase.h>

#include <cstdlib>

#include "engine/engine_api.h"
#include "engine_window.h"
#include "utils.h"

int RunRunner() {
  // A console when started from one; a new one only under a debugger.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) OpenDebugConsole();

  // For the plug-ins that use COM; a failure is not fatal.
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineProject project(L"data");
  project.setEntrypointArguments(CommandLineArgumentsUtf8());

  EngineWindow window(project);
  const Win32Window::Point origin{10, 10};
  const Win32Window::Size size{1280, 720};
  if (!window.Create(L"Kelvora CBT 5", origin, size)) return EXIT_FAILURE;
  window.SetQuitWhenClosed(true);

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }

  ::CoUninitialize();
  return EXIT_SUCCESS;
}
