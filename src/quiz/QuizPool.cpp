/*
 * Supplies a fixed set of French general-knowledge questions, built on the first call and then
 * shared by reference. A small lambda turns each row of literals into a QuizQuestion with its own
 * random id. The choices keep the order written here, so variety between matches has to come from
 * copies such as those QuizQuestion::shuffled() makes.
 */
#include "quiz/QuizPool.h"

namespace velmorra {

const QList<QuizQuestion> &QuizPool::questions()
{
    // A function-local static is initialised once, even with concurrent first calls. The ids
    // therefore stay the same for the whole process, and the returned reference remains valid
    // until static objects are destroyed at exit.
    static const QList<QuizQuestion> pool = [] {
        // The answer is a zero-based index into the choices: in the first row, 2 stands for
        // Canberra.
        const auto q = [](const char *category, const char *text, QStringList choices, qint64 answer) {
            return QuizQuestion{QUuid::createUuid(), QString::fromUtf8(category), QString::fromUtf8(text),
                                std::move(choices), answer};
        };
        // Reordering a row's choices means changing its last number too; in the chessboard row, 2
        // has to keep pointing at 64.
        return QList<QuizQuestion>{
            q("Géographie", "Quelle est la capitale de l'Australie ?", {"Sydney", "Melbourne", "Canberra", "Perth"}, 2),
            q("Sciences", "Quelle planète est la plus proche du Soleil ?", {"Vénus", "Mercure", "Mars", "La Terre"}, 1),
            q("Histoire", "En quelle année a eu lieu la prise de la Bastille ?", {"1776", "1789", "1792", "1804"}, 1),
            q("Sciences", "Quel est le symbole chimique de l'or ?", {"Ag", "Au", "Or", "Fe"}, 1),
            q("Géographie", "Quel est le plus long fleuve de France ?",
              {"La Seine", "Le Rhône", "La Loire", "La Garonne"}, 2),
            q("Art", "Qui a peint La Joconde ?", {"Michel-Ange", "Raphaël", "Léonard de Vinci", "Botticelli"}, 2),
            q("Tellura", "Quelle échelle sert à mesurer la magnitude d'un séisme ?",
              {"Beaufort", "Richter", "Kelvin", "Mohs"}, 1),
            q("Maths", "Combien de côtés a un hexagone ?", {"5", "6", "7", "8"}, 1),
            q("Géographie", "Quel est le plus grand océan du monde ?",
              {"Atlantique", "Indien", "Arctique", "Pacifique"}, 3),
            q("Sport", "Combien de joueurs compte une équipe de football sur le terrain ?",
              {"9", "10", "11", "12"}, 2),
            q("Culture", "Quelle langue compte le plus de locuteurs natifs ?",
              {"L'anglais", "Le mandarin", "L'espagnol", "L'hindi"}, 1),
            q("Sciences", "Quel gaz les plantes absorbent-elles pour la photosynthèse ?",
              {"L'oxygène", "L'azote", "Le dioxyde de carbone", "L'hélium"}, 2),
            q("Histoire", "Qui fut le premier humain à marcher sur la Lune ?",
              {"Buzz Aldrin", "Neil Armstrong", "Youri Gagarine", "Michael Collins"}, 1),
            q("Jeux", "Combien de cases compte un échiquier ?", {"36", "49", "64", "81"}, 2),
            q("Nature", "Quel est le plus grand mammifère du monde ?",
              {"L'éléphant d'Afrique", "La baleine bleue", "La girafe", "Le requin-baleine"}, 1),
        };
    }();
    return pool;
}

} // namespace velmorra
