// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/animationdialog.h"

#include "app/filedialog.h"
#include "pictures/videofile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QSpinBox>
#include <QStandardItemModel>

namespace {

// The kinds in the order of the choice.
constexpr Animation::Kind kinds[] {Animation::Kind::PlayedMap, Animation::Kind::Flow, Animation::Kind::Parameter,
                                   Animation::Kind::FullTurn, Animation::Kind::ToMotion};
// Index k means the same kind in kinds, in the titles of m_kind and in offered in execute(): a new
// kind needs its place in all three.
constexpr int kindCount = int(std::size(kinds));
// In the order of the titles in m_size.
constexpr int sizes[] {480, 720, 1080};

} // namespace

AnimationDialog::AnimationDialog(QWidget *parent)
    : QDialog(parent)
    , m_kind(new QComboBox(this))
    , m_axis(new QComboBox(this))
    , m_period(new QCheckBox(tr("einmal &herum, so dass sie sich schließt"), this))
    , m_flowTime(new QDoubleSpinBox(this))
    , m_size(new QComboBox(this))
    , m_rate(new QSpinBox(this))
    , m_length(new QSpinBox(this))
    , m_files(new FileDialog(this))
{
    setObjectName(QStringLiteral("animationDialog"));
    setWindowTitle(tr("Animation speichern"));
    m_kind->setObjectName(QStringLiteral("kind"));
    m_kind->addItems({tr("die Bewegung der Abbildung, abgespielt"), tr("der Fluss der Abbildung"),
                      tr("der Parameter t von 0 bis 1"), tr("eine volle Drehung der Kugel"),
                      tr("die Bewegung zur nächsten Szene der Lektion")});
    m_axis->setObjectName(QStringLiteral("axis"));
    // In the order of axes in execute(), which is indexed by this choice.
    m_axis->addItems({tr("um die Achse durch die Pole (0 und ∞)"), tr("um die Achse durch 1 und −1"),
                      tr("um die Achse durch i und −i")});
    m_period->setObjectName(QStringLiteral("period"));
    m_period->setToolTip(tr("Der Fluss einer elliptischen Abbildung kehrt nach einer Periode an den Anfang zurück: "
                            "das Video läuft dann ohne Sprung in einer Schleife"));
    m_flowTime->setObjectName(QStringLiteral("flowTime"));
    m_flowTime->setRange(0.01, 1000);
    m_flowTime->setValue(1);
    m_flowTime->setToolTip(tr("Der Fluss Mᵗ von t = 0 bis zu dieser Zeit (1: bis zur Abbildung selbst)"));
    m_size->setObjectName(QStringLiteral("size"));
    m_size->addItems({tr("480 Pixel"), tr("720 Pixel"), tr("1080 Pixel")});
    m_rate->setObjectName(QStringLiteral("rate"));
    m_rate->setRange(10, maxFramesPerSecond);
    m_rate->setValue(30);
    m_length->setObjectName(QStringLiteral("length"));
    m_length->setRange(1, 60);
    m_length->setValue(4);
    m_length->setSuffix(tr(" s"));
    auto *form = new QFormLayout(this);
    form->addRow(tr("&Was:"), m_kind);
    form->addRow(tr("&Achse:"), m_axis);
    form->addRow(tr("Der &Fluss:"), m_period);
    form->addRow(tr("bis zur &Zeit:"), m_flowTime);
    form->addRow(tr("&Größe der Kugel:"), m_size);
    form->addRow(tr("&Bilder je Sekunde:"), m_rate);
    form->addRow(tr("&Länge:"), m_length);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Reads m_periodic when it runs, not when it is made. For a flow that comes back with the box
    // ticked, the box is enabled and the time is not; once unticked, the time is enabled too.
    const auto follow = [this] {
        // A combo box with nothing chosen has index -1, which the clamp turns into 0.
        const Animation::Kind kind = kinds[std::clamp(m_kind->currentIndex(), 0, kindCount - 1)];
        m_axis->setEnabled(kind == Animation::Kind::FullTurn);
        m_period->setEnabled(kind == Animation::Kind::Flow && m_periodic);
        m_flowTime->setEnabled(kind == Animation::Kind::Flow && !(m_periodic && m_period->isChecked()));
    };
    connect(m_kind, &QComboBox::currentIndexChanged, this, follow);
    connect(m_period, &QCheckBox::toggled, this, follow);
    // Kept for execute(), which changes m_periodic, a change no signal reports.
    m_follow = follow;
    // The connections only report later changes; this sets the fields for the first kind.
    follow();

    m_files->setWindowTitle(tr("Animation speichern"));
    m_files->setAcceptMode(QFileDialog::AcceptSave);
    m_files->setFileMode(QFileDialog::AnyFile);
    // The order must match extensions in execute(), which finds the ending by the filter's index.
    m_files->setNameFilters({tr("WebM-Video (*.webm)"), tr("MP4-Video (*.mp4)"), tr("GIF-Animation (*.gif)")});
    m_files->setDirectory(QDir::home());
}

int AnimationDialog::size() const
{
    return sizes[std::clamp(m_size->currentIndex(), 0, 2)];
}

int AnimationDialog::framesPerSecond() const
{
    return m_rate->value();
}

int AnimationDialog::frameCount() const
{
    // 30 frames a second for 4 seconds, the values set at first, give 120 frames.
    return m_rate->value() * m_length->value();
}

// The widgets live on between calls, so size, rate and length start from the last choice. A false
// return comes before m_fileName and m_animation are touched, so they keep what was confirmed
// last, while size(), framesPerSecond() and frameCount() read the fields as they stand.
bool AnimationDialog::execute(const ViewState &state, const std::optional<SphereMotion> &nextScene)
{
    // What the view has to animate: a map (the motion, or the one that flows), a t, a next scene.
    const Mobius map = state.markedMap();
    const bool hasMap = state.sphereHasMoved && (!state.motion.isUnmoved() || state.flowing);
    const bool usesT = state.function && state.function->formula.usesT();
    // The full turn is always offered, so at least one kind can be chosen whatever the state.
    const bool offered[] {hasMap, hasMap, usesT, true, nextScene.has_value()};
    // A combo box cannot disable single entries itself; its default model, a QStandardItemModel,
    // can.
    auto *items = qobject_cast<QStandardItemModel *>(m_kind->model());
    for (int k = 0; k < kindCount; ++k)
        items->item(k)->setEnabled(offered[k]);
    // Disabling an entry does not deselect it, so a kind left from the last call may no longer
    // apply. Index 3 is the full turn.
    if (!offered[m_kind->currentIndex()])
        m_kind->setCurrentIndex(3);
    const std::optional<double> period = flowPeriod(map);
    m_periodic = period.has_value();
    // Ticked anew for each periodic map: unticking it holds for one call only.
    m_period->setChecked(m_periodic);
    // Needed even after setChecked, which emits nothing when the tick stays as it was.
    m_follow();

    // The file dialog opens only once the first is accepted; an answer set by a test stands for
    // both.
    const bool confirmed = m_answer ? m_answer(*this) : exec() == QDialog::Accepted && m_files->exec() == QDialog::Accepted;
    // The kind is checked again because code can select a disabled entry, and ToMotion without a
    // next scene would dereference an empty optional below.
    if (!confirmed || !offered[m_kind->currentIndex()] || m_files->selectedFiles().isEmpty())
        return false;
    m_fileName = m_files->selectedFiles().constFirst();
    if (!videoFormatOf(m_fileName)) {
        static const char *const extensions[] = {".webm", ".mp4", ".gif"};
        // The ending is appended, not exchanged: "kugel" under the MP4 filter becomes "kugel.mp4".
        // A filter not found has index -1, raised to 0, which gives ".webm".
        m_fileName += QString::fromLatin1(extensions[std::max(0, int(m_files->nameFilters().indexOf(m_files->selectedNameFilter())))]);
    }
    // The next save starts in the folder of this one.
    m_files->setDirectory(QFileInfo(m_fileName).absolutePath());

    m_animation = {};
    m_animation.kind = kinds[m_kind->currentIndex()];
    m_animation.target = m_animation.kind == Animation::Kind::ToMotion ? *nextScene : state.motion;
    m_animation.map = map;
    // The flow once round where it comes back (an elliptic map) and that is asked for, else for
    // the time given.
    m_animation.flowTime = period && m_period->isChecked() ? *period : m_flowTime->value();
    static constexpr SpherePoint axes[] {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    m_animation.axis = axes[std::clamp(m_axis->currentIndex(), 0, 2)];
    return true;
}
