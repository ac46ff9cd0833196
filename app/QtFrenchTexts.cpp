#include "QtFrenchTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velmorra {

namespace {
// Qt Quick's own file dialog, where no desktop dialog is at hand, names its
// filter and file name fields with texts that no catalogue of Qt 6.4 holds.
class QuickFileDialogTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "FileDialog") != 0)
            return {};
        if (qstrcmp(sourceText, "Filter") == 0)
            return QStringLiteral("Filtre");
        if (qstrcmp(sourceText, "File name") == 0)
            return QStringLiteral("Nom du fichier");
        return {};
    }
};
} // namespace

bool installQtFrenchTexts()
{
    auto *app = QCoreApplication::instance();
    const QLocale french(QLocale::French, QLocale::France);
    const auto folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool complete = true;
    // The last one installed is asked first: Qt's catalogues, installed
    // after it, win wherever they hold a text.
    QCoreApplication::installTranslator(new QuickFileDialogTexts(app));
    // qt_fr gathers Qt's base and multimedia catalogues; Qt Quick's is apart.
    for (const auto *name : {"qt", "qtdeclarative"}) {
        auto *catalogue = new QTranslator(app);
        if (catalogue->load(french, QLatin1String(name), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(catalogue);
        } else {
            delete catalogue;
            complete = false;
        }
    }
    return complete;
}

} // namespace velmorra
