#pragma once

#include <string>
#include <vector>

namespace karovi {

// What marks the chat client's windows and tells its kinds of window apart. The defaults are
// those of the client the group send is made for.
struct ChatClientProfile {
    // Class of the client's top-level windows; only such windows are looked at.
    std::string windowClass = "TXGuiFoundation";
    // Titles of the client's top-level windows that are never chats (menus, floating bars and
    // windows without a title).
    std::vector<std::string> excludedTitles{"TXMenuWindow", "TXFloatingWnd", ""};
    // Class of a first child that holds an embedded browser (group and temporary chats, the
    // message manager).
    std::string browserHostClass = "Shell Embedding";
    // Class of the browser view below such a host, whose page title is read.
    std::string browserViewClass = "Internet Explorer_Server";
    // Page title of the browser view of a temporary chat.
    std::string temporaryChatPageTitle = "对方资料";
    // Class of a first child that makes the window the message box.
    std::string messageBoxChildClass = "TXGuiFoundation";
    // Class of a first child that is an edit field (profile window, message manager).
    std::string editChildClass = "TXEdit";
    // How many levels below the host the browser view is looked for.
    int browserViewDepth = 10;
};

}  // namespace karovi
