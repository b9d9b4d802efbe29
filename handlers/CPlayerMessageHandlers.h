#pragma once
// Every server message the main player applies has one handler, defined in the
// CPlayer*Messages.cpp file of its family. The explicit specialisations are declared
// here, from the message catalogue, so that every caller and every definition sees the
// same set. A handler refreshes its screen through the screen's Inst() or through the
// answer's event (TAnswerEvent), which needs no screen here.
#include "model/CPlayer.h"
#include "protocol/MessageCatalogue.h"
#include "uikit/TAnswerEvent.h"

#define QV_DECLARE_PLAYER_HANDLER(T) template <> void CPlayer::OnPackage<T>(const T* msg);
QV_SERVER_MESSAGES(QV_DECLARE_PLAYER_HANDLER, QV_CATALOGUE_SKIP)
#undef QV_DECLARE_PLAYER_HANDLER
