/*
 * Turns the engine's state and the model's own input fields into values QML can show: strings,
 * flags, colours and lists of QVariantMap rows. The getters work out their result on each call, so
 * they reflect the engine, the typed texts and the picked seat as they stand at that moment. Those
 * that depend on the engine give a neutral value without one, such as an empty string, an empty
 * list or the accent colour. dockFace decides which input is live, and the caption, send and
 * counter getters branch on it. Seats, arrows and reactions take their coordinates from layout, so
 * they line up.
 */
#include "intru/IntruGameModel.h"

#include "intru/IntruReaction.h"
#include "intru/IntruScreenTexts.h"
#include "intru/IntruText.h"

#include <QPointF>

#include <algorithm>

namespace velmorra {

namespace {
using Phase = IntruEngine::Phase;
namespace T = IntruScreenTexts;

// Guards a seat number before it indexes the seat list. The empty optional is rejected first, so
// *index is not read without a value. With 5 seats, 0 to 4 pass while -1 and 5 fail.
bool valid(const IntruEngine &e, std::optional<int> index)
{
    return index && *index >= 0 && *index < e.seats().size();
}

// Shared by seatRows and boardRows, so a key renamed here changes in both.
QVariantMap clueRow(const IntruClue &clue)
{
    return {{"id", clue.id()}, {"seat", clue.seat}, {"text", clue.text}, {"cycle", clue.cycle}, {"pass", clue.pass}};
}
} // namespace

// A picked seat that does not fit the current seat list reads as no selection, which lets
// pickerName call at() on the result without a second check.
std::optional<int> IntruGameModel::pickerSeat() const
{
    return m_engine && valid(*m_engine, m_pickerSeat) ? m_pickerSeat : std::nullopt;
}

QString IntruGameModel::pickerName() const
{
    const auto seat = pickerSeat();
    if (!seat)
        return QString();
    const auto &s = m_engine->seats().at(*seat);
    return s.isMe ? QStringLiteral("Toi") : s.name;
}

// Leaving the dealing phase hides the deal even when it was not dismissed.
bool IntruGameModel::showsDeal() const
{
    return m_engine && m_engine->phase() == Phase::dealing && !m_dealDismissed;
}

// Focus alone is not enough: once neither a turn nor a guess is open, a field that still has focus
// no longer counts as writing.
bool IntruGameModel::writing() const
{
    return m_focus && m_engine && (m_engine->isMyTurn() || m_engine->isGuessing());
}

QColor IntruGameModel::backgroundTint() const
{
    return m_engine ? T::backgroundTint(*m_engine) : T::accent();
}

QColor IntruGameModel::phaseTint() const
{
    return m_engine ? T::phaseTint(*m_engine) : T::accent();
}

QString IntruGameModel::phaseTitle() const
{
    return m_engine ? T::phaseTitle(*m_engine) : QString();
}

QString IntruGameModel::instruction() const
{
    return m_engine ? T::instruction(*m_engine) : QString();
}

QString IntruGameModel::hint() const
{
    return m_engine ? T::hint(*m_engine) : QString();
}

QString IntruGameModel::roundLine() const
{
    return m_engine ? T::roundLine(m_engine->round(), m_engine->rounds(), m_engine->cycle()) : QString();
}

QString IntruGameModel::dealTitle() const
{
    return m_engine ? T::dealTitle(m_engine->role()) : QString();
}

QString IntruGameModel::mixLine() const
{
    return m_engine ? T::mixLine(m_engine->mix(), int(m_engine->seats().size())) : QString();
}

QVariantList IntruGameModel::chips() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    for (const auto &chip : T::chips(*m_engine))
        out.append(QVariantMap{{"text", chip.text}, {"symbol", chip.symbol}, {"tint", chip.tint}, {"filled", chip.filled}});
    return out;
}

QVariantList IntruGameModel::ruleIcons() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    for (const auto &rule : T::ruleIcons(m_engine->rules()))
        out.append(QVariantMap{{"id", rule.id}, {"symbol", rule.symbol}, {"title", rule.title}});
    return out;
}

// A clue turn is tested first and wins over a guess. The getters below compare these names as
// literals, so renaming one means changing those comparisons too.
QString IntruGameModel::dockFace() const
{
    if (m_engine && m_engine->isMyTurn())
        return QStringLiteral("clue");
    if (m_engine && m_engine->isGuessing())
        return QStringLiteral("guess");
    return QStringLiteral("idle");
}

// Checks the clue text whatever the dock face is; callers that care about the face test it
// themselves.
std::optional<QString> IntruGameModel::liveClueProblem() const
{
    return m_engine ? T::liveClueProblem(*m_engine, m_clueText) : std::nullopt;
}

// Picks one line by priority: the guess notice, then the stored clue error, then the live problem,
// then the default prompt. The idle face takes the same path as the clue face.
QString IntruGameModel::caption() const
{
    if (dockFace() == QLatin1String("guess"))
        return QStringLiteral("Une seule tentative. Fais-la compter.");
    // The stored error comes before the live check, so it stays visible even when the current text
    // has no problem.
    if (m_clueError)
        return *m_clueError;
    return liveClueProblem().value_or(QStringLiteral("À toi ! Un à trois mots, sans dire ton mot."));
}

// Mirrors the two error sources of caption, but only on the clue face, so the guess notice is not
// flagged as an error.
bool IntruGameModel::captionIsError() const
{
    return dockFace() == QLatin1String("clue") && (m_clueError || liveClueProblem());
}

// Stricter than sendEnabled for clues: the text must be non-blank and also free of a live problem.
// A guess only has to be non-blank.
bool IntruGameModel::canSend() const
{
    if (dockFace() == QLatin1String("guess"))
        return !T::trimmedBlanks(m_guessText).isEmpty();
    return !liveClueProblem() && !T::trimmedBlanks(m_clueText).isEmpty();
}

// Looks only at whether the active text is blank. A clue with a live problem therefore gives true
// here and false in canSend.
bool IntruGameModel::sendEnabled() const
{
    const QString &text = dockFace() == QLatin1String("guess") ? m_guessText : m_clueText;
    return !T::trimmedBlanks(text).isEmpty();
}

// Stays empty up to 13 characters; the 14th makes it appear as "14/" followed by clueLimit. The
// same limit is printed for guesses.
QString IntruGameModel::counterText() const
{
    const QString &text = dockFace() == QLatin1String("guess") ? m_guessText : m_clueText;
    const int count = IntruText::characterCount(text);
    return count > 13 ? QStringLiteral("%1/%2").arg(count).arg(T::clueLimit) : QString();
}

// Starts at 22 characters, so from 14 to 21 the counter is visible without the danger state.
bool IntruGameModel::counterDanger() const
{
    const QString &text = dockFace() == QLatin1String("guess") ? m_guessText : m_clueText;
    return IntruText::characterCount(text) >= 22;
}

// Names what fills the centre in each phase. During the reveal only a spared table gets a value
// here; an elimination is announced through stageOverlay instead.
QString IntruGameModel::centreStage() const
{
    if (!m_engine)
        return QString();
    switch (m_engine->phase()) {
    case Phase::waiting:
    case Phase::dealing:
        return QStringLiteral("hide");
    case Phase::clues:
        return QStringLiteral("clues");
    case Phase::vote:
        return QStringLiteral("vote");
    case Phase::reveal:
        return m_engine->isSpared() ? QStringLiteral("spared") : QString();
    default:
        return QString();
    }
}

// Each overlay needs both its phase and its record, since the phase alone does not prove the
// record is there. Elimination and guess also need a seat that exists in the list; if one check
// fails, the result is empty.
QString IntruGameModel::stageOverlay() const
{
    if (!m_engine)
        return QString();
    const auto &e = *m_engine;
    if (e.phase() == Phase::reveal && e.eliminated() && valid(e, e.eliminated()->seat))
        return QStringLiteral("elimination");
    if (e.phase() == Phase::guess && e.guess() && valid(e, e.guess()->seat))
        return QStringLiteral("guess");
    if (e.phase() == Phase::roundOver && e.result())
        return QStringLiteral("roundOver");
    return QString();
}

bool IntruGameModel::showsSpoken() const
{
    return m_engine && m_engine->phase() == Phase::clues && m_engine->spoken()
        && valid(*m_engine, m_engine->spoken()->seat);
}

// Names the seat whose clue is awaited, and goes blank once that seat's own bubble is up.
QString IntruGameModel::thinkingName() const
{
    if (!m_engine || m_engine->phase() != Phase::clues)
        return QString();
    const auto &e = *m_engine;
    const auto speaker = e.speaker();
    // A bubble left by an earlier speaker does not count. With seat 3 speaking, a spoken record
    // from seat 2 keeps the name visible, and one from seat 3 clears it.
    if (!valid(e, speaker) || (e.spoken() && e.spoken()->seat == *speaker))
        return QString();
    return *speaker == e.me() ? QStringLiteral("À toi") : e.seats().at(*speaker).name;
}

// Compares seats without looking at the phase; the limit to the clue phase sits in thinkingName.
bool IntruGameModel::thinkingMine() const
{
    return m_engine && m_engine->speaker() == m_engine->me();
}

// Reads "3/5" when votedCount is 3 and aliveCount is 5.
QString IntruGameModel::ballotCount() const
{
    return m_engine ? QStringLiteral("%1/%2").arg(m_engine->votedCount()).arg(m_engine->aliveCount()) : QString();
}

bool IntruGameModel::blindVote() const
{
    return m_engine && m_engine->rules().contains(QStringLiteral("blind"));
}

// Builds one row per seat, merging the seat record with its look, last clue and position. Only the
// speaker's row carries a deadline in endsAt; the others hold an invalid QVariant, so a timer must
// check for it.
QVariantList IntruGameModel::seatRows() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    const auto &e = *m_engine;
    // Taken once before the loop, so every row is placed by the same layout and size.
    const auto place = layout();
    const int size = seatSize();
    for (const auto &seat : e.seats()) {
        const auto look = T::seatLook(e, seat.index);
        const auto clue = e.lastClue(seat.index);
        const QPointF at = place.point(seat.index);
        out.append(QVariantMap{
            {"seat", seat.index},
            {"name", seat.isMe ? QStringLiteral("Toi") : seat.name},
            {"isMe", seat.isMe},
            {"alive", seat.alive},
            {"gone", seat.gone},
            {"role", seat.roleText()},
            {"gain", seat.gain},
            {"size", size},
            {"px", at.x()},
            {"py", at.y()},
            {"isSpeaker", look.isSpeaker},
            {"endsAt", look.isSpeaker ? QVariant(e.endsAtOrNull()) : QVariant()},
            {"total", e.countdown()},
            {"hasClue", clue.has_value()},
            {"clue", clue ? clueRow(*clue) : QVariantMap()},
            {"currentCycle", e.cycle()},
            {"votes", look.votes},
            {"isMyTarget", look.isMyTarget},
            {"canBeVoted", look.canBeVoted},
            {"isCandidate", look.isCandidate},
            {"showsVoted", look.showsVoted},
            {"shakes", m_shakes.value(seat.index)},
        });
    }
    return out;
}

// Arrows exist only while voting and during the reveal; other phases give an empty list even if
// the engine still holds votes.
QVariantList IntruGameModel::arrows() const
{
    QVariantList out;
    if (!m_engine || (m_engine->phase() != Phase::vote && m_engine->phase() != Phase::reveal))
        return out;
    const auto place = layout();
    for (const auto &vote : m_engine->shownVotes()) {
        const QPointF from = place.point(vote.from);
        const QPointF to = place.point(vote.to);
        // The key joins both ends, so seat 2 voting for 4 gives "2>4", and a switch to 5 gives
        // "2>5", a different arrow rather than a moved one.
        out.append(QVariantMap{{"key", QStringLiteral("%1>%2").arg(vote.from).arg(vote.to)},
                               {"from", vote.from}, {"to", vote.to},
                               {"fromX", from.x()}, {"fromY", from.y()}, {"toX", to.x()}, {"toY", to.y()},
                               {"mine", vote.from == m_engine->me()}});
    }
    return out;
}

QVariantList IntruGameModel::reactionRows() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    const auto place = layout();
    for (const auto &r : m_engine->reactions()) {
        const QPointF from = place.point(r.from);
        // Without a target the end point equals the start point, and "to" carries -1 from
        // toOrNone.
        const QPointF to = r.to ? place.point(*r.to) : from;
        // A kind that has no catalogue item still gets a row, with empty emoji and phrase, so QML
        // can handle it by its kind.
        const auto item = IntruReaction::item(r.kind);
        out.append(QVariantMap{{"id", r.id}, {"from", r.from}, {"to", r.toOrNone()}, {"kind", r.kind},
                               {"emoji", item ? item->emojiText() : QString()},
                               {"phrase", item ? item->phraseText() : QString()},
                               {"fromX", from.x()}, {"fromY", from.y()}, {"toX", to.x()}, {"toY", to.y()}});
    }
    return out;
}

// Collects the seats to list first, then builds a row for each with all the clues it has given.
QVariantList IntruGameModel::boardRows() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    const auto &e = *m_engine;
    QList<int> indices;
    // In the clue phase rows follow the speaking order, and entries outside the seat list are
    // dropped before at() is reached. Other phases use the order of the seat list.
    if (e.phase() == Phase::clues) {
        for (int i : e.order())
            if (valid(e, i))
                indices.append(i);
    } else {
        for (const auto &seat : e.seats())
            indices.append(seat.index);
    }
    for (int i : indices) {
        // The seat index serves as a list position here, so the two must agree or the row would
        // describe another seat.
        const auto &seat = e.seats().at(i);
        const bool speaking = e.phase() == Phase::clues && e.speaker() == i;
        const auto clues = e.cluesOf(i);
        // True only for a clue of the running cycle: with clues from cycles 1 and 2 while cycle 3
        // runs, it is false.
        const bool hasCurrent = std::any_of(clues.begin(), clues.end(), [&](const IntruClue &c) { return c.cycle == e.cycle(); });
        QVariantList chips;
        for (const auto &clue : clues)
            chips.append(clueRow(clue));
        // Set for each row, including those with clues; QML decides when to show it.
        QString empty;
        if (speaking)
            empty = seat.isMe ? QStringLiteral("Écris ton indice juste en dessous") : QStringLiteral("cherche un indice…");
        else
            empty = QStringLiteral("Pas encore d'indice");
        out.append(QVariantMap{{"seat", i},
                               {"name", seat.isMe ? QStringLiteral("Toi") : seat.name},
                               {"isMe", seat.isMe},
                               {"alive", seat.alive},
                               {"speaking", speaking},
                               {"badge", speaking ? (seat.isMe ? QStringLiteral("À TOI") : QStringLiteral("PARLE")) : QString()},
                               {"hasCurrent", hasCurrent},
                               {"clues", chips},
                               {"emptyLine", empty},
                               {"currentCycle", e.cycle()}});
    }
    return out;
}

// Keeps the order that standings returns, so any ranking is decided there.
QVariantList IntruGameModel::standingRows() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    for (const auto &seat : m_engine->standings())
        out.append(QVariantMap{{"index", seat.index}, {"name", seat.name}, {"isMe", seat.isMe}, {"score", seat.score}});
    return out;
}

// Works without an engine, since the four ids are fixed here.
QVariantList IntruGameModel::quickReactions() const
{
    QVariantList out;
    for (const auto *id : {"sus", "think", "angel", "laugh"}) {
        const auto item = IntruReaction::item(QString::fromLatin1(id));
        // An id missing from the catalogue keeps its button, with an empty emoji.
        out.append(QVariantMap{{"id", QString::fromLatin1(id)}, {"emoji", item ? item->emojiText() : QString()}});
    }
    return out;
}

} // namespace velmorra
