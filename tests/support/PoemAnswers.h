// Answers of the poetry service for tests and benchmarks, in the service's
// shape: the root RecommendedReading (in a default namespace) holds Item, Item
// holds d3p1:Poem, and d3p1:Poem holds the parts of the poem; the root's Date
// comes after Item. The parts are written with Zhu, Clause and Clauses.
#pragma once

#include <QByteArray>
#include <QString>

// The whole answer, in UTF-8, around these parts of the poem and this date line.
QByteArray PoemAnswerXml(const QString& parts, const QString& dateLine = QStringLiteral("2024年5月3日"));

// An annotation of a clause: its content and the index it applies at.
QString Zhu(const QString& content, const QString& index);
// A clause: its comments (annotations, as markup) and its content.
QString Clause(const QString& content, const QString& comments = {});
// A list of clauses around these clauses' markup.
QString Clauses(const QString& inner);

// 李白's 静夜思 without its clauses: author, dynasty and title.
QString QuietNightThoughtHeading();
// The answer with the whole of 静夜思, its four clauses, under this date line.
QByteArray QuietNightThoughtAnswer(const QString& dateLine);
