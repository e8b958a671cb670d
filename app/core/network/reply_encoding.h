#pragma once

// A reply's body as the service encoded it ("Content-Encoding": gzip, deflate), made plain again.
// The remote call asks for compressed replies itself, so that the HTTP stack hands their bodies over
// as they came and the inflating runs on the decoder's thread, never on the window's.

#include <QByteArray>
#include <stdexcept>

// Raised for a reply past the size bound, whether it came that large or only inflates to it.
class ReplyTooLarge : public std::runtime_error {
 public:
  ReplyTooLarge();
};

// The body undone of every encoding the header names, last applied first. A plain body comes back
// as it is. Raises ReplyTooLarge as soon as the plain body passes `bound` bytes (a small body may
// inflate to gigabytes), and JsonError with json::kUnreadableReply for a damaged body or an
// encoding the program does not read.
QByteArray decodeContent(const QByteArray& body, const QByteArray& contentEncoding, qint64 bound);
