// About: a window that shows what the program's own executable says of
// it, from the resources that About.rdef puts there: the signature, the
// version and the large icon, read back with BAppFileInfo, and a string
// found by name in BApplication::AppResources(), and the credits: an
// archived Credits object among the resources, made again with
// instantiate_object. OK or Enter quits.
#include <AppFileInfo.h>
#include <Application.h>
#include <Archivable.h>
#include <Bitmap.h>
#include <Button.h>
#include <File.h>
#include <Message.h>
#include <Resources.h>
#include <Roster.h>
#include <String.h>
#include <StringView.h>
#include <Window.h>

// Who made the program and when, as an archive keeps them. Outside any
// namespace, so that instantiate_object finds Credits::Instantiate.
class Credits : public BArchivable {
public:
	Credits(BMessage* archive)
		: BArchivable(archive)
	{
		archive->FindString("author", &fAuthor);
		archive->FindInt32("year", &fYear);
	}

	status_t Archive(BMessage* into, bool deep = true) const override
	{
		status_t status = BArchivable::Archive(into, deep);
		if (status == B_OK)
			status = into->AddString("author", fAuthor);
		if (status == B_OK)
			status = into->AddInt32("year", fYear);
		return status;
	}

	static BArchivable* Instantiate(BMessage* archive);

	BString Text() const
	{
		BString text;
		text.SetToFormat("By %s, %d", fAuthor.String(), int(fYear));
		return text;
	}

private:
	BString fAuthor;
	int32 fYear = 0;
};

// Out of the class, so that the program has it to export.
BArchivable* Credits::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "Credits") ? new Credits(archive) : nullptr;
}

namespace {

const char* kSignature = "application/x-vnd.Trellwick-About";

const char* VarietyName(uint32 variety)
{
	static const char* names[]
		= {"development", "alpha", "beta", "gamma", "golden master", "final"};
	return variety < sizeof names / sizeof names[0] ? names[variety] : "unknown";
}

// The large icon, drawn where the view is.
class IconView : public BView {
public:
	IconView(BPoint where, BBitmap* icon)
		: BView(BRect(where, where + BPoint(B_LARGE_ICON - 1, B_LARGE_ICON - 1)), "icon",
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
		  fIcon(icon)
	{
	}
	~IconView() override { delete fIcon; }

	void Draw(BRect) override
	{
		if (fIcon != nullptr)
			DrawBitmap(fIcon, BPoint(0, 0));
	}

private:
	BBitmap* fIcon;
};

class AboutWindow : public BWindow {
public:
	AboutWindow()
		: BWindow(BRect(100, 100, 459, 287), "About", B_TITLED_WINDOW,
			B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);

		// What the executable says of the program.
		app_info info;
		be_app->GetAppInfo(&info);
		BFile executable(&info.ref, B_READ_ONLY);
		BAppFileInfo fileInfo(&executable);
		char signature[B_MIME_TYPE_LENGTH] = "(no signature)";
		fileInfo.GetSignature(signature);
		version_info version = {};
		BString versionText = "(no version)";
		if (fileInfo.GetVersionInfo(&version, B_APP_VERSION_KIND) == B_OK) {
			versionText.SetToFormat("Version %u.%u.%u (%s)", unsigned(version.major),
				unsigned(version.middle), unsigned(version.minor), VarietyName(version.variety));
		}
		BBitmap* icon = new BBitmap(BRect(0, 0, B_LARGE_ICON - 1, B_LARGE_ICON - 1), B_CMAP8);
		if (fileInfo.GetIcon(icon, B_LARGE_ICON) != B_OK) {
			delete icon;
			icon = nullptr;
		}

		// And a string of its resources, by name.
		size_t size = 0;
		const char* greeting = nullptr;
		if (BResources* resources = BApplication::AppResources())
			greeting = static_cast<const char*>(resources->LoadResource('CSTR', "greeting", &size));

		// And the credits, an object archived among them.
		BString creditsText = "(no credits)";
		BMessage archive;
		const void* flat = nullptr;
		if (BResources* resources = BApplication::AppResources())
			flat = resources->LoadResource(B_MESSAGE_TYPE, "credits", &size);
		if (flat != nullptr && archive.Unflatten(static_cast<const char*>(flat)) == B_OK) {
			BArchivable* object = instantiate_object(&archive);
			if (Credits* credits = dynamic_cast<Credits*>(object))
				creditsText = credits->Text();
			delete object;
		}

		panel->AddChild(new IconView(BPoint(16, 16), icon));
		const char* lines[] = {version.long_info, versionText.String(), signature,
			greeting != nullptr ? greeting : "(no greeting)", creditsText.String()};
		float top = 16;
		for (const char* line : lines) {
			panel->AddChild(new BStringView(BRect(72, top, 344, top + 19), "line", line));
			top += 24;
		}
		BButton* ok
			= new BButton(BRect(264, 136, 344, 164), "ok", "OK", new BMessage(B_QUIT_REQUESTED));
		panel->AddChild(ok);
		ok->SetTarget(be_app);
		SetDefaultButton(ok);
	}
};

class AboutApplication : public BApplication {
public:
	AboutApplication()
		: BApplication(kSignature)
	{
	}

	void ReadyToRun() override { (new AboutWindow())->Show(); }
};

}  // namespace

int main()
{
	AboutApplication app;
	app.Run();
	return 0;
}
