#pragma once

// The 512 levels of a cue or a sub in a 16 x 64 grid laid out like the console's channel
// display: channel numbers on the even rows, each channel's level in the cell below. A
// click on a channel number selects it (Shift extends, other keys add), a right-click
// sets the selected channels' levels through the Set Channel Levels dialog. The cue and
// submaster editors share it; each hands it its session and adds its own typing rules.

#include "widgets/GridModel.h"

#include <QColor>
#include <QModelIndex>
#include <QString>

#include <functional>
#include <string>

class QLabel;
class QWidget;

namespace lumora {

class TGrid;
class TfmInputLevel2;

// How a channel number was clicked: alone, with Shift, or with another key.
enum class TLevelGridClick { Plain, Shift, Other };

class TLevelGridBase : public IGridSource {
public:
    TLevelGridBase(const TLevelGridBase&) = delete;
    TLevelGridBase& operator=(const TLevelGridBase&) = delete;

    // The grid, made in window with the legend's colours, its clicks wired: beep sounds for
    // a click or right-click the session refuses; changed runs after levels were set.
    TGrid* build(QWidget* window, TfmInputLevel2& inputLevel, std::function<void()> beep,
                 std::function<void()> changed = {});
    TGrid* grid() const { return m_grid; }
    // The grid shows 16 channels a row, or 32 or 64 as its width allows (CueGrid.h).
    int channelAt(int row, int column) const; // 0 off the grid
    QModelIndex levelCell(int channel) const;
    // The legend of the rows' colours.
    static QLabel* ChannelLegend(QWidget* parent);
    static QLabel* LevelLegend(QWidget* parent);

    // ---- IGridSource
    QString cellText(int row, int column) const override;
    QColor cellFontColour(int row, int column) const override;
    QColor cellBackground(int row, int column) const override;

protected:
    TLevelGridBase() = default;
    ~TLevelGridBase() override = default;

    // ---- The session
    virtual std::string levelText(int channel) const = 0;
    virtual bool highlighted(int channel) const = 0;
    virtual bool tracked(int) const { return false; }
    virtual bool click(int channel, TLevelGridClick click) = 0; // false: refused
    virtual bool hasSelection() const = 0;
    virtual void setLevels(int level) = 0;

private:
    // The grid in that many columns (the same number again changes nothing).
    void layOut(int columns);
    void clicked(int row, int column, Qt::KeyboardModifiers modifiers);
    void rightReleased();

    TGrid* m_grid = nullptr;
    TfmInputLevel2* m_inputLevel = nullptr;
    std::function<void()> m_beep;
    std::function<void()> m_changed;
};

// The grid over a session with levelText, channelHighlighted, clickChannel (taking its own
// click kind, in the order Plain, Shift, Other), hasSelection and setChannelLevels.
template <class TSession, class TClick> class TLevelGrid final : public TLevelGridBase {
public:
    explicit TLevelGrid(TSession& session) : m_session(session) {}

private:
    std::string levelText(int channel) const override { return m_session.levelText(channel); }
    bool highlighted(int channel) const override { return m_session.channelHighlighted(channel); }
    bool tracked(int channel) const override
    {
        if constexpr (requires { m_session.levelTracked(channel); })
            return m_session.levelTracked(channel);
        else
            return false;
    }
    bool click(int channel, TLevelGridClick kind) override
    {
        return m_session.clickChannel(channel, static_cast<TClick>(kind));
    }
    bool hasSelection() const override { return m_session.hasSelection(); }
    void setLevels(int level) override { m_session.setChannelLevels(level); }

    TSession& m_session;
};

} // namespace lumora
