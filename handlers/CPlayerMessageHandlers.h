#pragma once
// Every server message the main player applies has one handler, defined in the
// CPlayer*Messages.cpp file of its family. The explicit specialisations are declared
// here, from the message catalogue, so that every caller and every definition sees the
// same set.
#include "model/CPlayer.h"
#include "protocol/MessageCatalogue.h"

#define QV_DECLARE_PLAYER_HANDLER(T) template <> void CPlayer::OnPackage<T>(const T* msg);
QV_SERVER_MESSAGES(QV_DECLARE_PLAYER_HANDLER, QV_CATALOGUE_SKIP)
#undef QV_DECLARE_PLAYER_HANDLER
