/*
 * Builds the whole notice in its constructor: the layout is loaded first, then the button and the
 * four lines get their texts. When all three checks pass, show is not called and the middle lines
 * stay as they were loaded.
 */
#include "ui/boxes/bad_version_dialog.h"

#include "files/game_texts.h"

namespace UI {

BAD_VERSION_DIALOG::BAD_VERSION_DIALOG(int product, int protocol, int build, const SERVER_VERSION& server)
    : BORDERED_DIALOG("BAD_VERSION_DIALOG") {
    LoadFromFile("Bad_Vers.txt");
    okButton.SetText(GAME::GameText(1500));
    line1.SetText(GAME::GameText(1570));
    line4.SetText(GAME::GameText(1571));
    // The texts hold placeholders: filled as values, never used as formats.
    auto show = [this](const CORE::STRING& second, const CORE::STRING& third) {
        line2.SetText(second.c_str());
        line3.SetText(third.c_str());
    };
    // The product case puts the server's number first, the other two the client's. Range ends are
    // included: with 5 to 7 allowed, 5 and 7 pass, 4 and 8 fail.
    if (product != server.product)
        show(GAME::FillGameText(1572, {server.product}), GAME::FillGameText(1573, {product}));
    else if (protocol < server.lowestProtocol || protocol > server.highestProtocol)
        show(GAME::FillGameText(1574, {protocol}),
             GAME::FillGameText(1575, {server.lowestProtocol, server.highestProtocol}));
    else if (build < server.lowestBuild || build > server.highestBuild)
        show(GAME::FillGameText(1576, {build}),
             GAME::FillGameText(1577, {server.lowestBuild, server.highestBuild}));
}

}  // namespace UI
