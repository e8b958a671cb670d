#pragma once

#include <QHostAddress>
#include <QTcpServer>

// A loopback port on which nothing listens: bound by the system, then released.
inline int closedPort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost, 0);
  const int port = server.serverPort();
  server.close();
  return port;
}
