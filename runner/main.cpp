// The process entry of kelvora.
#include <windows.h>

#include "runner.h"

#ifdef _WIN32

int APIENTRY wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ wchar_t*, _In_ int) {
  // The command line is read again through the system, and the window shows itself on the
  // engine's first frame, so none of the arguments is needed.
  return RunRunner();
}

#else

#include <QApplication>

int main(int argc, char** argv) {
  // Here windows are Qt widgets, so Qt's application object comes first. No shared OpenGL
  // contexts are asked for: nothing renders through OpenGL, and asking loads the GL driver at
  // start (about 60 MB resident on a machine without a GPU driver).
  // The distribution's default media back end lacks its plug-ins; ffmpeg plays what we ship.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  QApplication application(argc, argv);
  return RunRunner();
}

#endif
