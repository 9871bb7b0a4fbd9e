#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vaporin::testing_support {

// The whole content of the file at `path`, empty when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file at `path` with `content`; fails the test when it cannot.
inline void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

// A table of `count` rows of room air (DB 10 to 29 degC, RH 50 %), long
// enough that loading it is still running when a test acts on it.
inline QByteArray RoomAirRows(int count) {
  QByteArray rows = "DB,RH\n";
  for (int i = 0; i < count; ++i) rows += QByteArray::number(10 + i % 20) + ",50\n";
  return rows;
}

}  // namespace vaporin::testing_support
