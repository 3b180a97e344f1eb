#pragma once
// File names as the system gives them. A Unix file name is bytes; QFile::decodeName reads them as
// UTF-8 and turns bytes that are not UTF-8 into U+FFFD, after which the file cannot be found
// again. Such bytes are kept instead as the lone surrogates U+DC80..U+DCFF, one per byte, and
// turned back into the same bytes on the way to the system; every other name is what
// QFile::decodeName and QFile::encodeName make of it.

#include <QByteArray>
#include <QString>

QString fileNameFromSystem(const QByteArray& bytes);
QByteArray systemFileName(const QString& name);
