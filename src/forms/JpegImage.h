// JpegImage: decodes a JPEG picture held in memory with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

namespace vermo::forms {

// A null image when the data is not a complete, decodable JPEG (libjpeg's warnings, such as
// a truncated file, count as failure).
QImage decodeJpeg(const QByteArray& data);

} // namespace vermo::forms
