// Pop: a board of balloons to pop with the mouse. The pictures come from
// the program's own resources (Pop.rdef: PNGs, read with the translation
// kit), and each pop plays a sound whose frames are a resource too.
#include <Application.h>
#include <Bitmap.h>
#include <Resources.h>
#include <SimpleGameSound.h>
#include <String.h>
#include <StringView.h>
#include <TranslationUtils.h>
#include <View.h>
#include <Window.h>

const int kColumns = 5;
const int kRows = 3;
const float kCell = 40;

class Board : public BView {
public:
	Board(BPoint leftTop, BStringView* score)
		: BView(BRect(leftTop.x, leftTop.y, leftTop.x + kColumns * kCell - 1,
					leftTop.y + kRows * kCell - 1),
			"board", B_FOLLOW_NONE, B_WILL_DRAW),
		  fScore(score),
		  fBalloon(BTranslationUtils::GetBitmap(B_TRANSLATOR_BITMAP, "balloon")),
		  fPopped(BTranslationUtils::GetBitmap(B_TRANSLATOR_BITMAP, "popped")),
		  fSound(NULL),
		  fCount(0)
	{
		SetViewColor(170, 210, 250);
		for (int i = 0; i < kColumns * kRows; i++)
			fGone[i] = false;
		// The pop's frames, as the resource holds them. A program with no
		// audio device plays nothing and goes on.
		size_t size = 0;
		const void* frames = be_app->AppResources()->LoadResource(B_RAW_TYPE, "pop", &size);
		if (frames != NULL) {
			gs_audio_format format = {11025, 1, gs_audio_format::B_GS_U8, 0, 0};
			fSound = new BSimpleGameSound(frames, size, &format);
		}
		_ShowScore();
	}

	~Board()
	{
		delete fBalloon;
		delete fPopped;
		delete fSound;
	}

	void Draw(BRect)
	{
		SetDrawingMode(B_OP_ALPHA);
		for (int i = 0; i < kColumns * kRows; i++) {
			BBitmap* picture = fGone[i] ? fPopped : fBalloon;
			if (picture != NULL)
				DrawBitmap(picture, _Cell(i).LeftTop());
		}
		SetDrawingMode(B_OP_COPY);
	}

	void MouseDown(BPoint where)
	{
		const int column = int(where.x / kCell);
		const int row = int(where.y / kCell);
		if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
			return;
		const int i = row * kColumns + column;
		if (fGone[i])
			return;
		fGone[i] = true;
		fCount++;
		if (fSound != NULL && fSound->InitCheck() == B_OK)
			fSound->StartPlaying();
		// A cleared board fills again.
		if (fCount % (kColumns * kRows) == 0) {
			for (int j = 0; j < kColumns * kRows; j++)
				fGone[j] = false;
			Invalidate();
		} else {
			Invalidate(_Cell(i));
		}
		_ShowScore();
	}

private:
	BRect _Cell(int i) const
	{
		const float left = (i % kColumns) * kCell;
		const float top = (i / kColumns) * kCell;
		return BRect(left, top, left + kCell - 1, top + kCell - 1);
	}

	void _ShowScore()
	{
		BString text;
		text << "Popped: " << fCount;
		fScore->SetText(text.String());
	}

	BStringView* fScore;
	BBitmap* fBalloon;
	BBitmap* fPopped;
	BSimpleGameSound* fSound;
	bool fGone[kColumns * kRows];
	int32 fCount;
};

class PopWindow : public BWindow {
public:
	PopWindow()
		: BWindow(BRect(100, 100, 299, 239), "Pop", B_TITLED_WINDOW,
			B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* back = new BView(Bounds(), "back", B_FOLLOW_ALL, 0);
		back->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(back);
		BStringView* score = new BStringView(BRect(5, 0, 194, 19), "score", "");
		back->AddChild(score);
		back->AddChild(new Board(BPoint(0, 20), score));
	}
};

class PopApp : public BApplication {
public:
	PopApp()
		: BApplication("application/x-vnd.Trellwick-Pop")
	{
	}

	void ReadyToRun() { (new PopWindow())->Show(); }
};

int main()
{
	PopApp app;
	app.Run();
	return 0;
}
