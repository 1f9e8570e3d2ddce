/*
 * Maps a charset name to a Windows code page by a case-insensitive exact match against a fixed
 * table, and on Windows builds decodes bytes through the system converter. DecodeByWindowsCodePage
 * looks the name up first, so an unknown name fails before any conversion is tried; on other
 * builds it returns false and leaves text untouched.
 */
#include "http/WindowsCodePages.h"

#include <algorithm>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

struct TCodePageName
{
    // Kept in lower case because lookups lower-case the wanted name and then compare exactly.
    const char* name; // lower case
    unsigned codePage;
};

// The names and aliases that answers declare in practice, Chinese first.
constexpr TCodePageName kCodePages[] = {
    {"gbk", 936},
    {"gb2312", 936},
    {"cp936", 936},
    {"ms936", 936},
    {"windows-936", 936},
    {"x-gbk", 936},
    {"euc-cn", 936},
    {"csgb2312", 936},
    {"gb_2312-80", 936},
    {"csgbk", 936},
    {"gb18030", 54936},
    {"csgb18030", 54936},
    {"big5", 950},
    {"cp950", 950},
    {"x-big5", 950},
    {"csbig5", 950},
    {"shift_jis", 932},
    {"sjis", 932},
    {"x-sjis", 932},
    {"ms_kanji", 932},
    {"cp932", 932},
    {"windows-31j", 932},
    {"csshiftjis", 932},
    {"euc-jp", 20932},
    {"iso-2022-jp", 50220},
    {"euc-kr", 949},
    {"cp949", 949},
    {"ks_c_5601-1987", 949},
    {"koi8-r", 20866},
    {"koi8-u", 21866},
    {"windows-1250", 1250},
    {"windows-1251", 1251},
    {"windows-1252", 1252},
    {"windows-1253", 1253},
    {"windows-1254", 1254},
    {"windows-1255", 1255},
    {"windows-1256", 1256},
    {"windows-1257", 1257},
    {"windows-1258", 1258},
    {"cp1250", 1250},
    {"cp1251", 1251},
    {"cp1252", 1252},
    {"cp1253", 1253},
    {"cp1254", 1254},
    {"cp1255", 1255},
    {"cp1256", 1256},
    {"cp1257", 1257},
    {"cp1258", 1258},
    {"iso-8859-2", 28592},
    {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},
    {"iso-8859-5", 28595},
    {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},
    {"iso-8859-9", 28599},
    {"iso-8859-13", 28603},
    {"iso-8859-15", 28605},
};

} // namespace

unsigned WindowsCodePage(const QByteArray& charsetName)
{
    // Only outer blanks are trimmed: " GBK " finds the gbk entry, while a name still in quotes
    // finds none.
    const QByteArray wanted = charsetName.trimmed().toLower();
    const auto found = std::find_if(std::begin(kCodePages), std::end(kCodePages),
        [&](const TCodePageName& entry) { return wanted == entry.name; });
    return found == std::end(kCodePages) ? 0 : found->codePage;
}

bool DecodeByWindowsCodePage(const QByteArray& bytes, const QByteArray& charsetName, QString& text)
{
#ifdef _WIN32
    const unsigned codePage = WindowsCodePage(charsetName);
    // A page that the table names but this system lacks fails here, just like an unknown name.
    if (codePage == 0 || !IsValidCodePage(codePage))
        return false;
    // A zero length gives MultiByteToWideChar nothing to convert, so it returns 0, which the check
    // below would take as failure.
    if (bytes.isEmpty()) {
        text.clear();
        return true;
    }
    // Undecodable bytes become replacement characters, as with Qt's decoders.
    const int size = MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (size <= 0)
        return false;
    // The first call counted UTF-16 units, which QString stores and wchar_t matches on Windows, so
    // the second call writes straight into text.
    text.resize(size);
    MultiByteToWideChar(
        codePage, 0, bytes.constData(), int(bytes.size()), reinterpret_cast<wchar_t*>(text.data()), size);
    return true;
#else
    Q_UNUSED(bytes);
    Q_UNUSED(charsetName);
    Q_UNUSED(text);
    return false;
#endif
}
