//-----------------------  Local includes  ----------------------
#include "View.h"

//-----------------------  Global includes  ----------------------


//---------------------------------------------------------------
MyView::MyView(BRect frame, const char *name, uint32 resizeMask, uint32 flags)
		: BView(BRect(0, 0, 400, 400), "MyViewName", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW)
{



}

//---------------------------------------------------------------
MyView::~MyView()
{

}

//---------------------------------------------------------------
void MyView::MessageReceived(BMessage *message)
{
	// Cases for the view's own messages belong in this switch, ahead of the default label. With no
	// case listed, a message with any what value ends at the break below and nothing is passed on
	// to BView.
	switch(message->what)
	{
	default:
	
	break;
	}
}

//---------------------------------------------------------------
void MyView::Draw(BRect update)
{

}

//---------------------------------------------------------------
void MyView::Pulse()
{

}

