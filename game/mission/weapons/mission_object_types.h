#pragma once

// The mission's object types: every projectile and every last-hit record
// names the kind of object that fired or caused it by an index 0 to 15 into
// one table of type descriptors. A descriptor says whether the type flies,
// what it is called, the name of its weapon, and words the hit, destruction
// and loss reports of the event log with its game texts (numbers here, the
// wording in the game text table). Texts from outside (names, squadrons)
// are always arguments of a text, never its pattern.

#include <array>
#include <memory>
#include <string>

#include "files/text_buffer.h"

class GAME_OBJECT;

// An attacker or killer as the reports name it, with its object when known.
struct REPORT_PARTY {
    int side = -1;
    std::string ownerField;  // rank title
    std::string ownerName;
    const GAME_OBJECT* object = nullptr;
};

// The victim's last-hit record.
struct LAST_HIT_RECORD {
    int type = 0;  // object type index
    int side = -1;
    std::string prefix;
    std::string name;
};

// What the reports use around them; the program's answers are
// PROGRAM_OBJECT_TYPE_REPORTS, tests record.
class OBJECT_TYPE_REPORTS {
public:
    virtual ~OBJECT_TYPE_REPORTS() = default;
    virtual std::string GameText(int number) = 0;
    virtual std::string SideName(int side) = 0;
    // The text number of a destruction verb (18 to 26).
    virtual int DestructionVerb() = 0;
    virtual bool AreSidesHostile(int a, int b) = 0;
    virtual void LogEvent(int colour, const std::string& line) = 0;
    // The owner name of the local player's plane; false without one.
    virtual bool PlayerName(std::string& /*name*/) { return false; }
    // The player was the victim: the player's hits on the killer are
    // reported and the message becomes a score message.
    virtual void PlayerVictim(const REPORT_PARTY& /*killer*/, const std::string& /*message*/) {}
};

// The program's answers: the game text table, the sides' names of
// "SYS\CampsNames.str" (entry 32 + side), the destruction verbs, the sides'
// hostility and the game's event log.
class PROGRAM_OBJECT_TYPE_REPORTS : public OBJECT_TYPE_REPORTS {
public:
    std::string GameText(int number) override;
    std::string SideName(int side) override;
    int DestructionVerb() override;
    bool AreSidesHostile(int a, int b) override;
    void LogEvent(int colour, const std::string& line) override;

private:
    GAME::STRING_TABLE names_;  // loaded with the first name asked for
    bool namesLoaded_ = false;
};

class PPT_TYPE_BASE {
public:
    static constexpr int kNoText = -1;
    static constexpr int kUnnamedText = 39;
    static constexpr int kWeaponWordText = 20;
    static constexpr int kDestroyedAirText = 44;
    static constexpr int kDestroyedGroundText = 74;
    static constexpr int kLossText = 206;
    static constexpr int kHostileColour = 11;
    static constexpr int kFriendlyColour = 12;
    static constexpr int kReportColour = 4;

    virtual ~PPT_TYPE_BASE() = default;
    virtual bool IsAirType() const { return false; }
    // Air types: the name when not empty, else text 39; the others their own text.
    virtual std::string GetTypeName(OBJECT_TYPE_REPORTS& texts, const std::string& name) const = 0;
    // Text number of the weapon's name (-1: none).
    virtual int GetWeaponName() const { return kNoText; }
    virtual int GetPartHitText() const { return kNoText; }
    virtual int GetPartHitValueText() const { return kNoText; }
    virtual int GetAnonPartHitText() const { return kNoText; }
    virtual int GetAnonPartHitValueText() const { return kNoText; }
    virtual int GetHitText() const { return kNoText; }
    virtual int GetAnonHitText() const { return kNoText; }

    // A part of a plane was hit (attacker null: by nobody known). Answers
    // the attacker's display name ("" without one).
    virtual std::string ReportPartHit(OBJECT_TYPE_REPORTS& reports, const REPORT_PARTY* attacker, int side,
                                      bool withValue, int partText, double value) const;
    virtual void ReportHit(OBJECT_TYPE_REPORTS& reports, const REPORT_PARTY* attacker, int side) const;
    void ReportDestroyedBy(OBJECT_TYPE_REPORTS& reports, const LAST_HIT_RECORD& victim,
                           const REPORT_PARTY& killer, int verbText) const;
    void ReportLossBy(OBJECT_TYPE_REPORTS& reports, const LAST_HIT_RECORD& victim,
                      const REPORT_PARTY& killer) const;

    // "%s%s %s": side name, owner field, owner name.
    static std::string DisplayName(OBJECT_TYPE_REPORTS& reports, const REPORT_PARTY& party);

protected:
    // The report word: text 20 for a weapon, else a destruction verb.
    std::string ReportWord(OBJECT_TYPE_REPORTS& reports) const;

private:
    // Logs the air type's message in the player's colours (0 unless the
    // player is the victim).
    void LogVictimMessage(OBJECT_TYPE_REPORTS& reports, const LAST_HIT_RECORD& victim,
                          const REPORT_PARTY& killer, const std::string& message) const;
};

// Planes, rockets, bombs and torpedoes.
class PPT_TYPE_AIR : public PPT_TYPE_BASE {
public:
    bool IsAirType() const override { return true; }
    std::string GetTypeName(OBJECT_TYPE_REPORTS& texts, const std::string& name) const override;
};

class PPT_TYPE_PLANE : public PPT_TYPE_AIR {
public:
    int GetPartHitText() const override { return 91; }
    int GetPartHitValueText() const override { return 92; }
    int GetAnonPartHitText() const override { return 93; }
    int GetAnonPartHitValueText() const override { return 94; }
    int GetHitText() const override { return 116; }
    int GetAnonHitText() const override { return 117; }
};

class PPT_TYPE_ROCKET : public PPT_TYPE_AIR {
public:
    int GetWeaponName() const override { return 45; }
    int GetPartHitText() const override { return 101; }
    int GetPartHitValueText() const override { return 102; }
    int GetAnonPartHitText() const override { return 103; }
    int GetAnonPartHitValueText() const override { return 104; }
    int GetHitText() const override { return 121; }
    int GetAnonHitText() const override { return 122; }
};

class PPT_TYPE_BOMB : public PPT_TYPE_AIR {
public:
    int GetWeaponName() const override { return 46; }
    int GetPartHitText() const override { return 105; }
    int GetPartHitValueText() const override { return 106; }
    int GetAnonPartHitText() const override { return 107; }
    int GetAnonPartHitValueText() const override { return 108; }
    int GetHitText() const override { return 123; }
    int GetAnonHitText() const override { return 124; }
};

class PPT_TYPE_TORPEDO : public PPT_TYPE_AIR {
public:
    int GetWeaponName() const override { return 60; }
    int GetPartHitText() const override { return 109; }
    int GetPartHitValueText() const override { return 110; }
    int GetAnonPartHitText() const override { return 111; }
    int GetAnonPartHitValueText() const override { return 112; }
    int GetHitText() const override { return 125; }
    int GetAnonHitText() const override { return 126; }
};

// The ground and sea types: their own name and fixed report texts, never
// naming the attacker.
class PPT_TYPE_GROUND : public PPT_TYPE_BASE {
public:
    PPT_TYPE_GROUND(int nameText, int partHitText, int partHitValueText, int hitText)
        : nameText_(nameText), partHit_(partHitText), partHitValue_(partHitValueText), hit_(hitText) {}
    std::string GetTypeName(OBJECT_TYPE_REPORTS& texts, const std::string& name) const override;
    std::string ReportPartHit(OBJECT_TYPE_REPORTS& reports, const REPORT_PARTY* attacker, int side,
                              bool withValue, int partText, double value) const override;
    void ReportHit(OBJECT_TYPE_REPORTS& reports, const REPORT_PARTY* attacker, int side) const override;

private:
    int nameText_, partHit_, partHitValue_, hit_;
};

class PPT_TYPE_DEFENCE : public PPT_TYPE_GROUND {
public:
    PPT_TYPE_DEFENCE() : PPT_TYPE_GROUND(40, 95, 96, 118) {}
};
class PPT_TYPE_TANK : public PPT_TYPE_GROUND {
public:
    PPT_TYPE_TANK() : PPT_TYPE_GROUND(41, 97, 98, 119) {}
};
class PPT_TYPE_VAN : public PPT_TYPE_GROUND {
public:
    PPT_TYPE_VAN() : PPT_TYPE_GROUND(42, 99, 100, 120) {}
};
class PPT_TYPE_SHIP : public PPT_TYPE_GROUND {
public:
    PPT_TYPE_SHIP() : PPT_TYPE_GROUND(68, 165, 166, 167) {}
};
class PPT_TYPE_SOLDIER : public PPT_TYPE_GROUND {
public:
    PPT_TYPE_SOLDIER() : PPT_TYPE_GROUND(274, 275, 276, 277) {}
};
class PPT_TYPE_CAR : public PPT_TYPE_GROUND {
public:
    PPT_TYPE_CAR() : PPT_TYPE_GROUND(281, 282, 283, 284) {}
};
// The submarine's value form is 286 and its plain form 287.
class PPT_TYPE_UBOAT : public PPT_TYPE_GROUND {
public:
    PPT_TYPE_UBOAT() : PPT_TYPE_GROUND(285, 287, 286, 288) {}
};

// The 16 descriptors by index: 0-2 planes, 3-5 defences, 6 car, 7 tank,
// 8 submarine, 9 van, 10 ship, 11 rocket, 12 bomb, 13 torpedo, 14 ship,
// 15 soldier. Made with the mission, deleted with it.
class OBJECT_TYPE_TABLE {
public:
    static constexpr int kCount = 16;
    void CreateObjectTypeDescriptors();
    void DeleteObjectTypeDescriptors();
    // Null outside 0..15 or while the table is empty.
    const PPT_TYPE_BASE* Get(int index) const;

private:
    std::array<std::unique_ptr<PPT_TYPE_BASE>, kCount> types_;
};
