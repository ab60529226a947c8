#pragma once
#include <FileGameSound.h>
#include <GameSound.h>
#include <GameSoundDefs.h>
#include <PlaySound.h>
#include <SimpleGameSound.h>
