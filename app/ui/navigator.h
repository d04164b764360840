#pragma once

#include <QPointer>
#include <QStackedLayout>
#include <QVariant>
#include <QWidget>

#include <QCoro/QCoroTask>

#include "kelvoran_app_export.h"

namespace kelvoran {

// The page stack of the root view. Screens push pages over the main screen and await their
// result; the splash replaces itself once by the main screen.
class KELVORAN_APP_EXPORT Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);

    // The navigator that holds this widget, or null.
    static Navigator* of(QWidget* widget);

    void setRoot(QWidget* page);
    // Replaces the top page by a new one that fades in over fadeMs; the old page is deleted
    // when the fade ends.
    void pushReplacement(QWidget* page, int fadeMs);
    // Shows a page on top and resumes with the value it was popped with.
    QCoro::Task<QVariant> push(QWidget* page);
    // Removes the top page (never the last one) and hands its result to its pusher.
    void pop(const QVariant& result = {});
    // Removes the given page if it is on the stack, wherever it is.
    void remove(QWidget* page, const QVariant& result = {});

    // Keeps a widget floating over every page, those pushed later included (the messages the
    // user must see whatever page covers the screen that raised them). It becomes a child of
    // the navigator and goes with it.
    void keepOnTop(QWidget* widget);

    [[nodiscard]] QWidget* top() const;
    [[nodiscard]] int depth() const;
    [[nodiscard]] bool isTransitioning() const { return transitioning_; }

Q_SIGNALS:
    void pagePopped(QWidget* page, QVariant result);
    void transitionFinished();

private:
    // Shows a page of the stack with the widgets kept on top over it.
    void showPage(QWidget* page);
    void raiseKeptOnTop();

    QStackedLayout* stack_;
    QList<QPointer<QWidget>> keptOnTop_;
    QList<QPointer<QWidget>> pages_;
    bool transitioning_ = false;
};

} // namespace kelvoran
