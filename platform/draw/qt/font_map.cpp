// Face names of the system mapped to installed fonts, and their cell-height ratio.
#include "platform/draw/qt/font_map.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <map>
#include <mutex>

namespace dcs {

namespace {

const QStringList kSansFamilies = {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"};
const QStringList kChineseFamilies = {"AR PL UMing CN",     "Noto Serif CJK SC",   "Noto Sans CJK SC",
                                      "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Droid Sans Fallback"};

// Takes the first candidate that is installed and covers the writing system, so list order is
// preference. Failing that, any family with that system will do; the result is empty when there is
// none.
QString firstWith(const QStringList& candidates, QFontDatabase::WritingSystem system)
{
    for (const QString& family : candidates)
        if (QFontDatabase::hasFamily(family) && QFontDatabase::writingSystems(family).contains(system))
            return family;
    const QStringList any = QFontDatabase::families(system);
    return any.isEmpty() ? QString() : any.front();
}

QString lookUp(const std::string& face)
{
    QString name = QString::fromStdString(face);
    // The cast matters where char is signed: bytes of non-ASCII UTF-8 characters would be negative
    // there and never reach 0x80.
    const bool chineseName = std::any_of(face.begin(), face.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Arial and 宋体 are matched before the installed check below, so they go through the candidate
    // lists even where a font of that name exists.
    if (name.compare("Arial", Qt::CaseInsensitive) == 0)
        return firstWith(kSansFamilies, QFontDatabase::Latin);
    if (name == QStringLiteral("宋体") || name.compare("SimSun", Qt::CaseInsensitive) == 0)
        return firstWith(kChineseFamilies, QFontDatabase::SimplifiedChinese);
    if (!face.empty() && QFontDatabase::hasFamily(name))
        return name;
    return chineseName ? firstWith(kChineseFamilies, QFontDatabase::SimplifiedChinese)
                       : firstWith(kSansFamilies, QFontDatabase::Latin);
}

// Guards the caches of both functions below. It is not recursive, so neither may call the other
// while holding it.
std::mutex g_mutex;

} // namespace

QString installedFamily(const std::string& face)
{
    static std::map<std::string, QString> cache;
    std::lock_guard lock(g_mutex);
    auto it = cache.find(face);
    if (it == cache.end())
        it = cache.emplace(face, lookUp(face)).first;
    return it->second;
}

double emPerCellHeight(const QString& family)
{
    static std::map<QString, double> cache;
    std::lock_guard lock(g_mutex);
    auto it = cache.find(family);
    if (it == cache.end()) {
        QFont font(family);
        font.setPixelSize(1000);
        const QFontMetricsF m(font);
        const double cell = m.ascent() + m.descent();
        // Measured at an em of 1000 pixels: a cell of 1250 gives 0.8, so a cell height of 20 asks
        // for an em of 16. A family without a usable cell height counts as 1.0, avoiding a
        // division by zero.
        it = cache.emplace(family, cell > 0 ? 1000.0 / cell : 1.0).first;
    }
    return it->second;
}

} // namespace dcs
