#include "app/PoemPlaceholder.h"

#include <QTextEdit>

QString PoemPlaceholderText(TPoemPlaceholder placeholder)
{
    switch (placeholder) {
    case TPoemPlaceholder::Loading:
        return QStringLiteral("正在载入当日诗词……");
    case TPoemPlaceholder::Failed:
        // Short lines: the area is about twelve characters of the brush face wide.
        return QStringLiteral("诗词未能载入。\n按 F5，或右击月历\n选“重新载入”再试。");
    case TPoemPlaceholder::None:
        break;
    }
    return QString();
}

void ShowPoemPlaceholder(QTextEdit& mmo1, TPoemPlaceholder placeholder)
{
    const QString text = PoemPlaceholderText(placeholder);
    mmo1.setPlaceholderText(text);
    // Qt's bridge gives a text area's placeholder to no screen reader: the
    // description carries it.
    mmo1.setAccessibleDescription(text);
}
