#include "SoundDevice.h"

#include "SoundModule.h"

#include <Errors.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <dlfcn.h>

namespace BPrivate {

namespace {

// Silent buffers after the last sound before the device closes: what was
// mixed last has left the device's queue by then.
constexpr int kTailRuns = 3;

void Append(void* target, const float* frames, size_t count)
{
	auto* samples = static_cast<std::vector<float>*>(target);
	samples->insert(samples->end(), frames, frames + count * SoundMixer::kChannelCount);
}

std::string Driver()
{
	const char* driver = std::getenv("SDL_AUDIODRIVER");
	return driver != nullptr ? driver : "";
}

}  // namespace

SoundDevice& SoundDevice::Default()
{
	// Never destroyed: the device's thread may mix until the process ends.
	static SoundDevice* device = new SoundDevice();
	return *device;
}

bool SoundDevice::_Load()
{
	if (fLoaded)
		return fModule != nullptr;
	fLoaded = true;
	// Found on the program's run path, where the window module is too; it
	// stays loaded until the program ends.
	void* module = dlopen(TRELLWICK_SOUND_MODULE, RTLD_LAZY | RTLD_LOCAL);
	if (module == nullptr) {
		fWhy = std::string("sound: ") + dlerror();
		return false;
	}
	using Entry = const trellwick_sound_module* (*)();
	auto entry = reinterpret_cast<Entry>(dlsym(module, "trellwick_sound_module_entry"));
	const trellwick_sound_module* found = entry != nullptr ? entry() : nullptr;
	if (found == nullptr || std::strcmp(found->kit, TRELLWICK_KIT_BUILD) != 0
		|| found->frame_rate != SoundMixer::kFrameRate
		|| found->channel_count != SoundMixer::kChannelCount) {
		fWhy
			= std::string("sound: " TRELLWICK_SOUND_MODULE " belongs to another build of the kit (")
			+ (found != nullptr ? found->kit : "unknown") + ", not " TRELLWICK_KIT_BUILD ")";
		return false;
	}
	fModule = found;
	return true;
}

status_t SoundDevice::InitCheck()
{
	std::lock_guard lock(fLock);
	const std::string driver = Driver();
	if (fProbed && driver == fProbedDriver)
		return fStatus;
	fProbed = true;
	fProbedDriver = driver;
	fStatus = B_NO_INIT;
	if (!_Load())
		return fStatus;
	// A device opened and closed again: it is there. The probe mixes
	// nothing, so its thread never needs the lock held here.
	char why[512] = "";
	const uint32 probe = fModule->open(_Silence, this, why, sizeof why);
	if (probe == 0) {
		fWhy = why;
		return fStatus;
	}
	fModule->close(probe);
	fWhy.clear();
	fStatus = B_OK;
	return fStatus;
}

std::string SoundDevice::Why()
{
	std::lock_guard lock(fLock);
	return fWhy;
}

status_t SoundDevice::Decode(
	const char* path, SoundMixer::Samples& samples, gs_audio_format& format)
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	auto decoded = std::make_shared<std::vector<float>>();
	trellwick_sound_format own{};
	char why[512] = "";
	const int result = fModule->decode_file(path, &own, Append, decoded.get(), why, sizeof why);
	if (result == -1)
		return errno == ENOENT ? B_ENTRY_NOT_FOUND : B_FROM_POSIX_ERROR(errno);
	if (result != 0)
		return B_BAD_VALUE;
	format
		= gs_audio_format{float(own.frame_rate), own.channel_count, own.format, own.byte_order, 0};
	samples = std::move(decoded);
	return B_OK;
}

status_t SoundDevice::Convert(
	const void* frames, size_t count, const gs_audio_format& format, SoundMixer::Samples& samples)
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	if (frames == nullptr && count > 0)
		return B_BAD_VALUE;
	auto converted = std::make_shared<std::vector<float>>();
	const trellwick_sound_format own{
		format.frame_rate, format.channel_count, format.format, format.byte_order};
	char why[512] = "";
	if (fModule->convert(frames, count, &own, Append, converted.get(), why, sizeof why) != 0)
		return B_BAD_VALUE;
	samples = std::move(converted);
	return B_OK;
}

void SoundDevice::Wake()
{
	std::lock_guard lock(fLock);
	if (fModule == nullptr)
		return;
	if (!fKeeping) {
		fKeeping = true;
		std::thread([this] { _Keep(); }).detach();
	}
	fKicked = true;
	fKick.notify_one();
}

void SoundDevice::WaitUntilQuiet()
{
	std::unique_lock lock(fLock);
	fOpenedOrClosed.wait(lock, [this] { return fDevice == 0 && !fMixer.IsAudible(); });
}

void SoundDevice::WaitUntilOpen()
{
	std::unique_lock lock(fLock);
	fOpenedOrClosed.wait(lock, [this] { return fDevice != 0 || !fMixer.IsAudible(); });
}

void SoundDevice::_Keep()
{
	std::unique_lock lock(fLock);
	for (;;) {
		fKick.wait(lock, [this] { return fKicked; });
		fKicked = false;
		const bool idle = fIdle;
		const uint32 device = fDevice;
		lock.unlock();
		// The device is opened and closed without the lock, which its
		// thread takes to say the mix has gone quiet.
		const bool audible = fMixer.IsAudible();
		if (audible && device == 0) {
			fSilentRuns = 0;
			char why[512] = "";
			const uint32 opened = fModule->open(_Mix, this, why, sizeof why);
			if (opened == 0)
				fMixer.StopAll();  // nothing will play them: they end now
			lock.lock();
			fDevice = opened;
			fIdle = false;
			if (opened == 0)
				fWhy = why;
			fOpenedOrClosed.notify_all();
		} else if (!audible && device != 0 && idle) {
			fModule->close(device);
			lock.lock();
			fDevice = 0;
			fIdle = false;
			fOpenedOrClosed.notify_all();
		} else {
			lock.lock();
		}
	}
}

void SoundDevice::_Mix(void* device, float* frames, size_t count)
{
	auto* self = static_cast<SoundDevice*>(device);
	if (self->fMixer.Mix(frames, count)) {
		self->fSilentRuns = 0;
		return;
	}
	// Said again each few buffers, in case a sound that started and
	// stopped between two buffers kept the keeper from closing.
	if (++self->fSilentRuns % kTailRuns == 0) {
		std::lock_guard lock(self->fLock);
		self->fIdle = true;
		self->fKicked = true;
		self->fKick.notify_one();
	}
}

void SoundDevice::_Silence(void*, float* frames, size_t count)
{
	std::fill(frames, frames + count * SoundMixer::kChannelCount, 0.0f);
}

}  // namespace BPrivate
