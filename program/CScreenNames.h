#pragma once

#include <string>

class CSceneNode;

// The one set of screen names of the program: the transcript's "screen:" and "dialog"
// lines print them, and every action takes them.
//   splash, loading, login, reconnect, create, main, battle (the main screen's battle
//   tab), stage (the battle page's stage selection), daily (the daily dungeons over the
//   main screen), pray (the prayer page), achievement (the title page), vip and military (the VIP and honour rank
//   pages), activity (the activity
//   hub), equipment (the equipment detail panel over the main screen), inventory (the
//   inventory page), batch-sale (its batch sale dialog), inlay (the gem inlay panel), open-socket (its
//   socket opening dialog),
//   item-picker (the item picker), devour, reroll, fuse, compare (the equipment panel's
//   operation panels over it), picker (the equipment picker), settings,
//   welfare (the welfare hub), welfare-new, welfare-login, welfare-recharge,
//   welfare-level, welfare-vip (its reward pages), open-server, server-recharge, sale,
//   giftbox, ranking (the activity hub's pop-ups), friends (the friends list), relation-delete (its removal
//   confirmation), search
//   (the player search), details (another player's details): screens, one of which is
//   on top;
//   home (the main screen's home tab), prompt (the new-player guide's dialog), buy (the
//   shared buy dialog): parts of the main screen, up while shown;
//   store (the store page), recharge (the VIP recharge page, which nothing opens), chat
//   (the battle page's opened chat bar), chat-target (the chat target chooser):
//   screens, one of which is on top;
//   forge (the forge window, a full-screen page of the main screen): a screen;
//   pet (the main screen's pets tab), pet-skill (its pet skill view), skills (the skills
//   tab), skill-select (the skill choice panel): screens, one of which is on top;
//   character (the main screen's equipment tab), amulet (the amulet exchange),
//   amulet-view (its level view), research (the research institute), research-cancel
//   (its cancel confirmation): screens, one of which is on top;
//   mail (the mailbox), mail-read (a mail opened from it), rank-board (the player
//   ranking board), arena, arena-history (its battle history): screens, one of which
//   is on top;
//   guild-list (the guild list of a player without a guild), guild (the guild home):
//   screens, one of which is on top;
//   guild-shop (the guild shop over the guild home): a screen;
//   item-dialog (an item's dialog over the goods bag), pet-books (the advance book
//   composition), battle-groups (the battle page's group battles), tower (the sky
//   tower, with its ranking): screens, one of which is on top;
//   away (the summary of battles not watched, over the main screen): up while shown.
class CScreenNames
{
public:
    // "splash, loading, ...", for messages that list what is expected.
    static std::string List();
    static bool IsKnown(const std::string& name);
    // A name's place in the set, -1 for an unknown one: per-frame lookups use it.
    static int IndexOf(const std::string& name);
    // The screen's root node; null when the name is unknown or the screen is not built.
    static CSceneNode* Root(const std::string& name);
    static CSceneNode* RootAt(int index);
    // How many names the set holds, and the name at a place (null past the last).
    static int Count();
    static const char* NameAt(int index);
    // The screen on top now, or "" before the scene exists.
    static const char* OnTop();
    // What waitfor waits for: the screen is on top, or the dialog is shown.
    static bool IsUp(const std::string& name);
    // The node and every node above it are visible.
    static bool IsShown(const CSceneNode* node);
    // The nearest screen whose root holds node, or "" for none; root receives that root.
    static std::string Holder(const CSceneNode* node, CSceneNode*& root);
};
