#pragma once
// Files a test writes and reads back.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace diops::test {

// Writes bytes to path (replacing the file) and gives the path back; a file that
// cannot be written fails the test.
QString WriteFile(const QString &path, const QByteArray &bytes);

// SHA-256 of a file's bytes (empty when it cannot be read): "nothing was written".
QByteArray DigestOf(const QString &path);

// The bytes of the file; empty when it cannot be read (a test that needs the file to
// exist says so itself).
QByteArray ReadFile(const QString &path);
// The bytes of a file the test needs (a fixture, a file just written): one that cannot
// be read fails the test.
QByteArray ReadExistingFile(const QString &path);

// The file's inode number (0 when there is none): the same number is the same file, one
// that was not replaced.
ino_t InodeOf(const QString &path);

} // namespace diops::test
