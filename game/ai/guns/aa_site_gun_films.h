#pragma once

// What the program hangs on the gun of every crew it makes for an
// anti-aircraft site: the gun's firing sound and its fire and aim records in
// the film being recorded. Those controllers live above the computer units
// (the planes' gun sound-and-film controller), so the crews reach them
// through this interface, which the shell installs; not installed (tests of
// the gunners alone), a site's gun is neither heard nor filmed.

namespace AI {

class AA_SITE_GUN;

struct AA_SITE_GUN_FILMS {
    static constexpr const char* kInterfaceName = "AA_SITE_GUN_FILMS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~AA_SITE_GUN_FILMS();
    // The crew of the gun's site is made: its regulators are on the gun's
    // ring and go with the gun.
    virtual void GunManned(AA_SITE_GUN& gun) = 0;
};

}  // namespace AI
