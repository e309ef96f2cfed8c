// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.h"

#include "app/announcer.h"
#include "app/numberfield.h"
#include "app/paintarea.h"
#include "app/panel.h"
#include "app/readout.h"

#include <QAccessibleWidget>

namespace {

// Gives Qt's accessibility an interface for each of the program's own widget classes handled here.
// Qt hands accessibleOf an object with its class name, then with the names of its base classes
// until one is answered, and the matching class below wraps the widget. The wrappers keep no copy
// of a caption, text or value: each query reads the widget anew, so a change shows at the next
// query. Kinds of text a wrapper does not answer mostly go on to QAccessibleWidget.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Window)
    {}
};

// A heading where the panel has a caption (its name, as it changes), a container without a name
// where it has none.
class PanelAccessible : public QAccessibleWidget
{
public:
    explicit PanelAccessible(Panel *panel)
        : QAccessibleWidget(panel, panel->caption().isEmpty() ? QAccessible::Client : QAccessible::Heading)
    {}

    // The role given to the constructor is fixed, but a caption can come or go while the interface
    // lives, so the role is worked out at each query.
    QAccessible::Role role() const override
    {
        return caption().isEmpty() ? QAccessible::Client : QAccessible::Heading;
    }
    QString text(QAccessible::Text kind) const override
    {
        // An empty caption is returned as it is, without falling back on the base class, so a
        // panel without a caption stays nameless.
        if (kind == QAccessible::Name)
            return caption();
        return QAccessibleWidget::text(kind);
    }

private:
    QString caption() const { return static_cast<Panel *>(widget())->caption(); }
};

// A pane that shows a picture: an image, described by what it shows. (One that never shows
// one, and has no name, is a container like the panels.)
class PaneAccessible : public QAccessibleWidget, public QAccessibleImageInterface
{
public:
    explicit PaneAccessible(PaintArea *pane)
        : QAccessibleWidget(pane, QAccessible::Graphic)
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description)
            return static_cast<PaintArea *>(widget())->description();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::Role role() const override
    {
        // The accessible name decides, not whether a picture is there now: a pane named after its
        // interface was made turns from container into image.
        return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Graphic;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the image interface is the second base, at another address than this,
        // and the caller gets a bare void pointer that it takes for that base.
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // Goes through text(), so the image's description and the object's cannot differ.
    QString imageDescription() const override { return text(QAccessible::Description); }
    QSize imageSize() const override { return widget()->size(); }
    // In screen coordinates, hence the mapping of the pane's top left corner.
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }
};

// A spin box: the field's value within its range, a step of 1.
class NumberFieldAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit NumberFieldAccessible(NumberField *field)
        : QAccessibleWidget(field, QAccessible::SpinBox)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override
    {
        // The text as it stands, which during typing may be "-" or empty; currentValue() gives the
        // number instead.
        if (kind == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(kind);
    }
    QVariant currentValue() const override { return field()->value(); }
    // Set as text, so that textChanged goes out as it does for typing and whoever listens to the
    // field follows. A value that is no number becomes 0.
    void setCurrentValue(const QVariant &value) override { field()->setText(QString::number(value.toInt())); }
    QVariant maximumValue() const override { return field()->maximum(); }
    QVariant minimumValue() const override { return field()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    NumberField *field() const { return static_cast<NumberField *>(widget()); }
};

// The announcer: a notification named by what it speaks.
class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {}

    QString text(QAccessible::Text kind) const override
    {
        // Kinds other than the name are left empty rather than passed to the base class, so
        // nothing is reported beside the spoken text.
        return kind == QAccessible::Name ? static_cast<Announcer *>(widget())->spoken() : QString();
    }
};

// A readout: static text named by the text it shows, described by what it is (and by its
// tooltip, where it has one).
class ReadoutAccessible : public QAccessibleWidget
{
public:
    explicit ReadoutAccessible(Readout *readout)
        : QAccessibleWidget(readout, QAccessible::StaticText)
    {}

    QString text(QAccessible::Text kind) const override
    {
        const auto *readout = static_cast<Readout *>(widget());
        if (kind == QAccessible::Name)
            return readout->text();
        if (kind == QAccessible::Description) {
            const QString more = readout->toolTip();
            // With the name "Typ" and the tooltip "elliptisch" this gives "Typ: elliptisch";
            // without a tooltip just "Typ", with no colon left over.
            return more.isEmpty() ? readout->accessibleName() : readout->accessibleName() + QStringLiteral(": ") + more;
        }
        return QAccessibleWidget::text(kind);
    }
};

// The static casts below rest on className being a class of the object itself or one of its bases,
// as Qt passes it. A new widget class needs its name here as well as its wrapper.
QAccessibleInterface *accessibleOf(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == u"Tkaform" || className == u"PresentationView")
        return new WindowAccessible(widget);
    if (className == u"Panel")
        return new PanelAccessible(static_cast<Panel *>(widget));
    // One wrapper for both names, so SpherePane must derive from PaintArea.
    if (className == u"PaintArea" || className == u"SpherePane")
        return new PaneAccessible(static_cast<PaintArea *>(widget));
    if (className == u"Announcer")
        return new AnnouncerAccessible(static_cast<Announcer *>(widget));
    if (className == u"Readout")
        return new ReadoutAccessible(static_cast<Readout *>(widget));
    if (className == u"NumberField")
        return new NumberFieldAccessible(static_cast<NumberField *>(widget));
    // Null means not answered here: Qt tries the next base class, and in the end its own interface
    // for a widget.
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // The initialiser of a local static runs at the first call only, so further calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    Q_UNUSED(installed);
}
