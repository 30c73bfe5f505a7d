#pragma once

// A render front-end for the setup suites: a list of render interfaces that
// the tests fill, plugged into the setup hooks for the life of the fixture.

#include <gtest/gtest.h>

#include <initializer_list>

#include "setup/render_setup.h"

class FAKE_RENDERS {
public:
    FAKE_RENDERS() {
        RENDER::SETUP_HOOKS hooks;
        hooks.getInterfaceList = [] { return static_cast<const RENDER::INTERFACE_LIST*>(&List()); };
        previous_ = RENDER::SetSetupHooks(hooks);
    }
    ~FAKE_RENDERS() {
        RENDER::SetSetupHooks(previous_);
        for (RENDER::INTERFACE_ENTRY* entry : List()) delete entry;
        List().Clear();
    }
    FAKE_RENDERS(const FAKE_RENDERS&) = delete;
    FAKE_RENDERS& operator=(const FAKE_RENDERS&) = delete;

    // Adds an interface with the modes {width, height, depth, refresh}.
    RENDER::INTERFACE_ENTRY& Add(const char* name, std::initializer_list<RENDER::DISPLAY_MODE> modes) {
        auto* entry = new RENDER::INTERFACE_ENTRY;
        entry->name = name;
        for (const RENDER::DISPLAY_MODE& mode : modes) entry->modes.Add(mode);
        List().Add(entry);
        return *entry;
    }

    // A device that can do everything, with the given limits.
    static RENDER::CAPS FullCaps() {
        RENDER::CAPS caps;
        for (int* flag : {&caps.tripleBuffering, &caps.vsync, &caps.stencilBuffer, &caps.lockableBackBuffer,
                          &caps.s3tc, &caps.reflectionsAndPhong, &caps.glossiness, &caps.eyeDistanceFog})
            *flag = 1;
        caps.maxTextureSize = 2048;
        caps.maxTextureUnits = 4;
        caps.maxAnisotropy = 8.0f;
        caps.maxVertexLights = 8;
        caps.filters.Add(RENDER::TEXTUREFILTER_LINEAR_MIPMAP_LINEAR);
        caps.filters.Add(RENDER::TEXTUREFILTER_LINEAR);
        return caps;
    }

private:
    static RENDER::INTERFACE_LIST& List() {
        static RENDER::INTERFACE_LIST list;
        return list;
    }
    RENDER::SETUP_HOOKS previous_;
};
