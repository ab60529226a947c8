// sdl_floor: the least a program on SDL2, cairo and Pango does to show a
// window with one line of text, as the window display does it (the
// window's own surface, no GL renderer), for the window benchmark to
// measure the kit beside. The close button ends it.
#include <SDL.h>
#include <cairo.h>
#include <pango/pangocairo.h>

namespace {

constexpr const char* kText
	= "Welcome to Trellwick: this wizard will guide you through the generation of code";

void Draw(SDL_Window* window)
{
	SDL_Surface* surface = SDL_GetWindowSurface(window);
	if (surface == nullptr)
		return;
	cairo_surface_t* target
		= cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
			CAIRO_FORMAT_RGB24, surface->w, surface->h, surface->pitch);
	cairo_t* cr = cairo_create(target);
	cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
	cairo_paint(cr);
	PangoLayout* layout = pango_cairo_create_layout(cr);
	PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 10px");
	pango_layout_set_font_description(layout, font);
	pango_layout_set_width(layout, (surface->w - 20) * PANGO_SCALE);
	pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
	pango_layout_set_text(layout, kText, -1);
	cairo_set_source_rgb(cr, 0, 0, 0);
	cairo_move_to(cr, 10, 10);
	pango_cairo_show_layout(cr, layout);
	pango_font_description_free(font);
	g_object_unref(layout);
	cairo_destroy(cr);
	cairo_surface_destroy(target);
	SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int, char**)
{
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
		return 1;
	SDL_Window* window = SDL_CreateWindow("Floor", 100, 100, 401, 401, 0);
	if (window == nullptr)
		return 1;
	Draw(window);
	SDL_Event event;
	while (SDL_WaitEvent(&event) == 1 && event.type != SDL_QUIT) {
		if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
			SDL_UpdateWindowSurface(window);
	}
	SDL_DestroyWindow(window);
	SDL_Quit();
	return 0;
}
