#pragma once

// The host that drives the object-file readers: the debug log extended with
// warnings, notices, costs, a name filter, entry names for new files and the
// conversion settings. A host installs itself as the debug log
// (InstallReaderHost); the readers reach it through ReaderHost(). While no
// host is installed a quiet default answers: its texts go to the debug log,
// it accepts no name and keeps the default settings.

#include "core/base/debug_log.h"
#include "core/text/strings.h"

// The conversion settings the readers use. (The host's settings words of the
// original interface, by number: 1-7 material tolerances and default answer,
// 8-9 compression switches, 15-24 welding and strips, 26-27 geometry and primitive costs, 28 controller
// cost, 29 ignore materials, 31-32 quantise and opaque-for-blend-2, 33 drop
// extra data.)
struct XREADER_SETTINGS {
    // Material comparison and quantising (words 1 .. 7).
    float colorTolerance = 0.0f;  // colour distance (channels / 255); quantising step of colour C
    int opacityStep = 0;          // opacity tolerance; quantising step of the opacity
    float value2Tolerance = 0.0f;
    float value3Tolerance = 0.0f;
    float stageTolerance = 0.0f;  // amounts, value 1, alpha reference; quantising step of amounts
    float amount2Tolerance = 0.0f;
    int defaultEqual = 0;  // answer of the comparison when the opacities decide nothing
    // Entries the writers create (words 8, 9).
    int compressModifiers = 0;
    int compressControllers = 0;
    // Mesh compiling (words 15 .. 24).
    float weldTolerance = 0.0001f;  // per axis, strictly below
    int tableSizeReduction = 0;     // bits taken off the weld table's size
    int compiledVertexReserve = 0;  // hints
    int triangleReserve = 0;
    int stripBatchTriangles = 21845;  // triangles per batch when making strips (at most 21,845)
    int compact = 0;                  // release the working storage after each geometry
    int noStrips = 0;                 // lists only
    int largeCache = 0;               // vertex cache of 24 entries instead of 16
    int minimumStripLength = 0;       // shorter strips (in triangles) go to a list
    int minimumStripTriangles = 0;    // smaller batches become one list
    // Costs (words 26 .. 28).
    float geometryCost = 0.0f;
    float costPerThousandPrimitives = 0.0f;
    float controllerCost = 0.0f;
    // Switches (words 29, 31 .. 33).
    int ignoreMaterials = 0;  // also: written meshes get default materials
    int quantiseMaterials = 0;
    int opaqueForBlend2 = 0;
    int dropExtraData = 0;
};

class XREADER_HOST : public DEBUG_LOG {
public:
    void Write(const char* text) override { Print(text); }

    virtual void Print(const char* text) = 0;
    virtual void Warn(const char* text) = 0;
    virtual void EndRecord(int value) = 0;
    virtual void AddCost(float cost) = 0;
    virtual bool Accepts(const CORE::STRING& name) = 0;
    virtual CORE::STRING NewName() = 0;
    virtual void BeginFile(const CORE::STRING& path) = 0;

    XREADER_SETTINGS settings;
};

// The installed host, or the quiet default.
XREADER_HOST& ReaderHost();
// Installs host as the debug log (null: none).
void InstallReaderHost(XREADER_HOST* host);

// Formats (cut at 16,383 characters) and prints through the host.
void PrintToReaderHost(XREADER_HOST& host, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats and warns through the host.
void WarnToReaderHost(XREADER_HOST& host, const char* format, ...) __attribute__((format(printf, 2, 3)));
