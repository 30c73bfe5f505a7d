#pragma once

// The new-mission form of the missions page: type, camp, object kind and
// grid square, for some choices a destination (camp, kind, square), and
// Create, which sends the mission (109 at a scene, 110 at a position) or
// offline adds it to the list and the page. A square outside the grid opens
// NEW_MISSION_ERROR_DIALOG. The selections outlive the page (FormState).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/maths/vector.h"
#include "dialogs/controls/edit_boxes.h"
#include "inflight/missions/flight_missions_dialog.h"
#include "ui/options/simple_spin.h"
#include "ui/widgets/hq_controls.h"

namespace UI {

namespace MISSION_FORM {

// The selections kept between openings of the page.
struct FORM_STATE {
    int missionType = 1;
    int missionTypeIndex = 1;
    int objectKind = 3;
    int destinationKind = 4;
    int missionCamp = 0;
    int destinationCampRow = 0;
    std::string atText, toText, destinationAtText, destinationCampText;
    std::string destinationRowText, destinationColumnText;
    int lastType = -1, lastColumn = -1, lastRow = -1;
    std::uint32_t lastTime = 0;
    bool lastSet = false;
};
FORM_STATE& FormState();

// What the form asks of the flight and the world; the program's answers
// read the map world and the terrain world's tables.
class PLACES {
public:
    virtual ~PLACES() = default;
    virtual int WorldSize2() const;
    // The running mission's player plane (false: none).
    virtual bool PlayerPosition(VECTOR3& out) const;
    // Scene numbers, -1 when none.
    virtual int NearestAirfieldScene(const VECTOR3& p) const;
    virtual int NearestSceneOfType(const VECTOR3& p, int type) const;
};
// The answers in use (the program's unless a test set others; null restores).
const PLACES& Places();
void SetPlaces(const PLACES* places);

}  // namespace MISSION_FORM

class FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION {
public:
    using HANDLER = void (NEW_MISSION::*)();

    class COMBO : public MN_COMBO_BOX {
    public:
        COMBO(const char* controlName, const RECT& rect, NEW_MISSION& owner, HANDLER changed);
        void Draw() override;
        int OnKillFocus() override;
        int OnSelChange(int row) override;

    private:
        NEW_MISSION& owner_;
        HANDLER changed_;
    };

    // A grid coordinate box: row numbers or column letters, both accepted.
    class XY_ : public EDIT_BOX {
    public:
        XY_(const char* boxName, const RECT& rect, NEW_MISSION& owner, bool numeric);
        void Draw() override;
        int OnKeyDown(int code, int isKey) override;
        int OnKeyUp(int, int) override { return 1; }
        // The first row (or column) the text names, else 1.
        int CurrentIndex() const;
        void SetIndex(int n);
        void Step(int delta);
        bool IsValidCoordinate() const;
        int PageStep() const { return numeric_ ? 10 : 26; }

        CONTROL* next = nullptr;

    private:
        NEW_MISSION& owner_;
        bool numeric_;
    };

    class SPIN : public SPIN_BUTTON {
    public:
        SPIN(int x, int y, int up, XY_& box, int step);
        int OnClick() override;

    private:
        XY_& box_;
        int step_;
    };

    class CREATE : public FLIGHT_BUTTON_SPEC_100x31 {
    public:
        explicit CREATE(NEW_MISSION& owner);
        int OnClick() override;

    private:
        NEW_MISSION& owner_;
    };

    NEW_MISSION(FLIGHT_FULL_MISSIONS_DIALOG& page);

    void Refresh();
    // 1 when the mission was handed on, 0 when the notice opened.
    int Create();
    void SendNewMission(int typeCode, int column, int row);
    // The idle rules: the player's square for kind 0, Create's state.
    void Idle();

    void TypeChanged();
    void CampChanged();
    void ObjectChanged();
    void DestinationCampChanged();
    void DestinationObjectChanged();

    FLIGHT_FULL_MISSIONS_DIALOG& page;
    int size;
    TEXT prompt;
    COMBO type;
    COMBO camp;
    COMBO object;
    TEXT at;
    XY_ row;
    XY_ column;
    TEXT to;
    COMBO destinationCamp;
    COMBO destinationObject;
    TEXT destinationAt;
    XY_ destinationRow;
    XY_ destinationColumn;
    CREATE create;
    std::vector<std::unique_ptr<SPIN>> spins;

private:
    void FillType();
    void FillCamp();
    void FillObject();
    void FillDestinationCamp();
    void FillDestinationObject();
    void MakeSpins(XY_& rowBox, XY_& columnBox, int top);
    int TypeIndexOfText(const std::string& text) const;
    std::string MissionText(bool online, int typeCode, int column, int row) const;
};

// The notice of a square outside the grid, with its valid rows and columns.
// A left press or any key but the modifiers closes it.
class NEW_MISSION_ERROR_DIALOG : public BORDERED_DIALOG {
public:
    explicit NEW_MISSION_ERROR_DIALOG(int size);
    int OnLeftButtonDownPre(int x, int y) override;
    int OnKeyDownPre(int code, int isKey) override;

    FLIGHT_FULL_MISSIONS_DIALOG::TEXT text;
    FLIGHT_FULL_MISSIONS_DIALOG::TEXT text_;
};

}  // namespace UI
