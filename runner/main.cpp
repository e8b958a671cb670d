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
  // Here windows are Qt widgets, so Qt's application object comes first. The web views need
  // shared OpenGL contexts, which can only be asked for before it exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The distribution's default media back end lacks its plug-ins; ffmpeg plays what we ship.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  QApplication application(argc, argv);
  return RunRunner();
}

#endif
