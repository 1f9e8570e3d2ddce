// A poetry-service answer in the shape the window reads: 李白's 静夜思.
#pragma once

#include <QByteArray>
#include <QString>

QByteArray QuietNightThoughtAnswer(const QString& dateLine);
