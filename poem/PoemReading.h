// The reading rules of the poetry service's answer: the poem's date line,
// title, author, dynasty and clauses, taken from a parsed document.
#pragma once

#include "poem/XmlDocument.h"

#include <QString>
#include <QStringList>

struct TPoem
{
    QString date;
    QString title;
    QString author;
    QString dynasty;
    QStringList clauses;
};

// Reads the poem of an answer (parts in any order, later ones win; the
// enumeration comma put back where a clause's first annotation says). Throws
// Exception with the reading rule's message when the answer breaks one.
// Everything is read before anything is shown, so that a failure leaves the
// poem shown before.
TPoem ReadPoem(TXmlDocument& document);
