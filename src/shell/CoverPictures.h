#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QQuickImageProvider>
#include <QString>

namespace velmorra {

// Pictures of drawings that never change (game covers, the home's card
// fan), kept once per key (what is drawn, its size and pixel ratio) and
// shown from "image://coverpictures/<key>", so a drawing's live layers and
// effects need not stay loaded while it is on screen. The keys are few and fixed
// by the app's own sizes, so nothing is ever dropped.
class CoverPictures : public QObject {
    Q_OBJECT
    // Grows with every picture kept, so bindings over `has` follow.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    static constexpr auto providerId = "coverpictures";

    static CoverPictures &instance();

    Q_INVOKABLE bool has(const QString &key) const;
    // Keeps the first picture given for a key; a later one is ignored.
    Q_INVOKABLE void keep(const QString &key, const QImage &image);
    QImage picture(const QString &key) const;
    int revision() const;

    // The provider behind "image://coverpictures/": the engine owns it.
    static QQuickImageProvider *newProvider();

signals:
    void revisionChanged();

private:
    mutable QMutex m_mutex;
    QHash<QString, QImage> m_pictures;
    int m_revision = 0;
};

} // namespace velmorra
