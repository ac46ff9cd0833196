/*
 * Checks that withFrenchSpacing turns the spaces inside guillemets and before ? ! : ; into
 * no-break spaces, and that it adds none where the text had none. Two tables feed two tests: plain
 * text, where the result holds the character U+00A0, and markup, where it holds the entity &nbsp;
 * instead. The rows that must come back unchanged matter as much as the others, since they keep
 * addresses, times and line breaks intact.
 */
#include "core/FrenchSpacing.h"

#include <QTest>

using namespace velmorra;

// The no-break spaces of French typography, put in at display.
class FrenchSpacingTests : public QObject {
    Q_OBJECT
private slots:
    void spacesThatHoldAMarkToItsWordDoNotBreak_data()
    {
        // "~" stands for a no-break space in the shown column.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside guillemets") << "« Populaire »" << "«~Populaire~»";
        QTest::newRow("question") << "Quel fleuve traverse Paris ?" << "Quel fleuve traverse Paris~?";
        QTest::newRow("exclamation") << "Victoire !" << "Victoire~!";
        QTest::newRow("colon") << "a : b" << "a~: b";
        QTest::newRow("semicolon") << "a ; b" << "a~; b";
        // Only the space before the first mark changes; nothing is put between the marks.
        QTest::newRow("marks in a row") << "Quoi ?!" << "Quoi~?!";
        QTest::newRow("already no-break") << "«\u00A0Populaire\u00A0» ?" << "«~Populaire~»~?";
        // U+202F does not break either, so it stays as it is and is not turned into U+00A0.
        QTest::newRow("narrow no-break kept") << "Quoi\u202F?" << "Quoi\u202F?";
        // Both spaces of a run are replaced one for one; a single ordinary space left in the run
        // would still allow a line break.
        QTest::newRow("every space of a run") << "Aucune demande pour «  zz  »." << "Aucune demande pour «~~zz~~».";
        QTest::newRow("no space before the mark") << "Populaire» ok?" << "Populaire» ok?";
        QTest::newRow("no space after the guillemet") << "«Populaire »" << "«Populaire~»";
        QTest::newRow("open guillemet at the end") << "Aucune discussion avec « " << "Aucune discussion avec «~";
        QTest::newRow("mark first") << " ?" << "~?";
        // The marks in an address have no space before them, so nothing is inserted that would
        // alter the link.
        QTest::newRow("address") << "https://exemple.fr/a?b=1;c" << "https://exemple.fr/a?b=1;c";
        QTest::newRow("time") << "Rendez-vous à 12:30" << "Rendez-vous à 12:30";
        QTest::newRow("line break before a mark") << "Vraiment\n?" << "Vraiment\n?";
        QTest::newRow("other spaces") << "un deux trois" << "un deux trois";
        QTest::newRow("empty") << "" << "";
    }
    void spacesThatHoldAMarkToItsWordDoNotBreak()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // QFETCH made a local copy of the row's text, so replace() can change it in place without
        // touching the table.
        QCOMPARE(withFrenchSpacing(text), shown.replace(u'~', QChar::Nbsp));
    }

    void markupGetsTheEntity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("after a tag") << "<b>Léa</b> : « on joue ? »"
                                     << "<b>Léa</b>&nbsp;: «&nbsp;on joue&nbsp;?&nbsp;»";
        // The semicolons that close &amp; and &gt; follow a letter and stay as they are. Only the
        // last one has a space before it, and that space becomes the entity.
        QTest::newRow("escapes kept") << "a &amp; b &lt;c&gt; ;" << "a &amp; b &lt;c&gt;&nbsp;;";
        QTest::newRow("every space of a run") << "zz  !" << "zz&nbsp;&nbsp;!";
        QTest::newRow("nothing to hold") << "<font color=\"#fff\">.</font> ok" << "<font color=\"#fff\">.</font> ok";
    }
    void markupGetsTheEntity()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(withFrenchSpacing(text, NoBreakSpace::Entity), shown);
    }
};

QObject *makeFrenchSpacingTests()
{
    return new FrenchSpacingTests;
}

#include "tst_frenchspacing.moc"
