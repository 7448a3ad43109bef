// The PDF pages of the handouts. Every page has a title at the top, a grid of cells and a
// footer with the page number, all inside margins that every printer can reach. A cell is a
// picture with its lines of text beneath, the last of them the picture's words in a smaller
// type; a cell's lines are drawn in reading order, so that
// text extracted from the PDF reads as the page does.
#include "frontends/handout/HandoutPdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "quiz/TestQuestion.h"

namespace syllogrid {

namespace {

// [SECTION] Measures, in points

constexpr double Margin = 40.0;  // about 14 mm on every side
constexpr double TitleSize = 15.0;
constexpr double BodySize = 10.0;
constexpr double FooterSize = 8.0;
constexpr double LineHeight = 13.5;
constexpr double NoteSize = 7.5;
constexpr double NoteLineHeight = 9.5;
constexpr double FooterHeight = 20.0;
constexpr double GapX = 24.0;
constexpr double GapY = 16.0;
constexpr double PictureToText = 8.0;
constexpr double FrameWidth = 0.75;
constexpr double BoxSize = 9.0;
// Points per screen pixel across; a pixel is PixelAspect times as much down. Above this a
// picture would only grow coarse.
constexpr double MaxPictureScale = 1.25;

constexpr std::string_view FontFamily = "DejaVu Sans";

// [SECTION] Cells

enum class LineKind { Plain, Bold, Note, AnswerBoxes };

double heightOf(LineKind kind) {
  return kind == LineKind::Note ? NoteLineHeight : LineHeight;
}

struct CellLine {
  LineKind kind = LineKind::Plain;
  std::string text;
};

struct Cell {
  const Picture* picture = nullptr;
  std::vector<CellLine> lines;
};

// A run of pages with the same title and grid.
struct Section {
  std::string title;
  std::vector<std::string> introduction;  // lines under the title of its first page
  bool nameLine = false;                  // "Name:" and "Date:" on its first page
  int columns = 2;
  int rows = 3;
  std::vector<Cell> cells;
};

struct Document {
  std::string title;
  std::string footer;
  std::vector<Section> sections;
};

// [SECTION] Cairo

struct SurfaceCloser {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using SurfacePointer = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using ContextPointer = std::unique_ptr<cairo_t, ContextCloser>;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// [SECTION] The font

// What fontconfig gives for `pattern` as cairo asks for it: the family and the file of the
// font it would print with, or nothing when it has no font at all.
struct MatchedFont {
  std::string family;
  std::string file;
};

std::optional<MatchedFont> matchedFont(const std::string& pattern) {
  FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (asked == nullptr) return std::nullopt;
  FcConfigSubstitute(nullptr, asked, FcMatchPattern);
  FcDefaultSubstitute(asked);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, asked, &result);
  FcPatternDestroy(asked);
  if (found == nullptr) return std::nullopt;
  std::optional<MatchedFont> matched;
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
    matched =
        MatchedFont{reinterpret_cast<const char*>(family), reinterpret_cast<const char*>(file)};
  }
  FcPatternDestroy(found);
  return matched;
}

// Why the handout's font, plain and bold, cannot be printed with, or nothing: fontconfig
// would give another family for it, or none, or a file that is not there. Cairo would then
// print with whatever it found, down to a crude font of its own.
std::optional<std::string> fontProblem() {
  const std::string family(FontFamily);
  for (const char* style : {"", ":weight=bold"}) {
    const std::optional<MatchedFont> font = matchedFont(family + style);
    if (font &&
        FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(font->family.c_str()),
                           reinterpret_cast<const FcChar8*>(family.c_str())) == 0 &&
        ::access(font->file.c_str(), R_OK) == 0) {
      continue;
    }
    std::string problem = "the font \"" + family + "\" is not installed";
    if (font) problem += " (fontconfig offers \"" + font->family + "\" in its place)";
    return problem + "; on Debian: apt-get install fonts-dejavu-core";
  }
  return std::nullopt;
}

void useFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, std::string(FontFamily).c_str(), CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

void showText(cairo_t* cr, double x, double baseline, const std::string& text) {
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
}

// Breaks a text at blanks into lines no wider than `width` in the current font; a word wider
// than that stands on a line of its own.
std::vector<std::string> wrapText(cairo_t* cr, const std::string& text, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && textWidth(cr, longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The cell's lines, then the words of its picture as a note, the plain lines and the note
// wrapped to the cell's width; bold lines and the boxes stay whole.
std::vector<CellLine> wrappedLines(cairo_t* cr, const Cell& cell, double width) {
  std::vector<CellLine> given = cell.lines;
  if (cell.picture != nullptr && !cell.picture->words.empty()) {
    given.push_back({LineKind::Note, cell.picture->words});
  }
  std::vector<CellLine> lines;
  for (const CellLine& line : given) {
    if (line.kind != LineKind::Plain && line.kind != LineKind::Note) {
      lines.push_back(line);
      continue;
    }
    useFont(cr, line.kind == LineKind::Note ? NoteSize : BodySize, false);
    for (std::string& part : wrapText(cr, line.text, width)) {
      lines.push_back({line.kind, std::move(part)});
    }
  }
  return lines;
}

// The picture's pixels, each turned into light, as an image surface of the same size.
SurfacePointer pictureSurface(const Picture& picture, Ink ink) {
  SurfacePointer image(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height));
  cairo_surface_flush(image.get());
  unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  if (data == nullptr) return image;
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < picture.width; ++x) {
      const Rgb light = printedColour(picture.at(x, y), ink);
      row[x] = (std::uint32_t{light.red} << 16) | (std::uint32_t{light.green} << 8) | light.blue;
    }
  }
  cairo_surface_mark_dirty(image.get());
  return image;
}

// Draws the picture with its top left corner at (x, y), `scale` points per pixel across and
// PixelAspect times that down, every pixel a sharp rectangle; a thin frame goes round it.
void drawPicture(cairo_t* cr, const Picture& picture, Ink ink, double x, double y, double scale) {
  const SurfacePointer image = pictureSurface(picture, ink);
  const double width = picture.width * scale;
  const double height = picture.height * scale * PixelAspect;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale * PixelAspect);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, picture.width, picture.height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, FrameWidth);
  cairo_rectangle(cr, x - FrameWidth / 2, y - FrameWidth / 2, width + FrameWidth,
                  height + FrameWidth);
  cairo_stroke(cr);
}

// Two empty boxes to tick, each followed by its word.
void drawAnswerBoxes(cairo_t* cr, double x, double baseline) {
  useFont(cr, BodySize, false);
  cairo_set_line_width(cr, 0.8);
  for (const char* word : {"valid", "invalid"}) {
    cairo_rectangle(cr, x, baseline - BoxSize + 1.0, BoxSize, BoxSize);
    cairo_stroke(cr);
    showText(cr, x + BoxSize + 5.0, baseline, word);
    x += BoxSize + 5.0 + textWidth(cr, word) + 24.0;
  }
}

// [SECTION] Pages

class PdfPages {
 public:
  PdfPages(const Document& document, PageStyle style)
      : style_(style), size_(pageSize(style.paper)) {
    surface_.reset(
        cairo_pdf_surface_create_for_stream(appendBytes, &bytes_, size_.width, size_.height));
    cairo_pdf_surface_restrict_to_version(surface_.get(), CAIRO_PDF_VERSION_1_5);
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE,
                                   document.title.c_str());
    const std::string creator = "syllogrid-handout " SYLLOGRID_VERSION;
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, creator.c_str());
    context_.reset(cairo_create(surface_.get()));
    for (const Section& section : document.sections) {
      pageCount_ +=
          pagesFor(static_cast<int>(section.cells.size()), section.columns * section.rows);
    }
    for (const Section& section : document.sections) drawSection(section, document.footer);
  }

  PdfResult finish() {
    context_.reset();
    cairo_surface_finish(surface_.get());
    const cairo_status_t status = cairo_surface_status(surface_.get());
    if (status != CAIRO_STATUS_SUCCESS) {
      return std::string("cannot make the PDF: ") + cairo_status_to_string(status);
    }
    return std::move(bytes_);
  }

 private:
  // The height of the title band; the first page of a section also holds its name line and
  // its introduction.
  static double headerHeight(const Section& section, bool firstPage) {
    double height = TitleSize + 14.0;
    if (firstPage && section.nameLine) height += LineHeight * 2;
    if (firstPage) height += LineHeight * static_cast<double>(section.introduction.size());
    return height + 6.0;
  }

  void drawSection(const Section& section, const std::string& footer) {
    cairo_t* cr = context_.get();
    const int perPage = section.columns * section.rows;
    // The cells are sized for the first page, whose title band is the tallest; on later
    // pages the grid moves up under the title.
    const double top = Margin + headerHeight(section, true);
    const double bottom = size_.height - Margin - FooterHeight;
    const double cellWidth =
        (size_.width - 2 * Margin - GapX * (section.columns - 1)) / section.columns;
    const double cellHeight = (bottom - top - GapY * (section.rows - 1)) / section.rows;

    // One text block height and one picture scale for the whole section, so that its
    // pictures are all of a size and stand in line.
    std::vector<std::vector<CellLine>> lines;
    double mostText = 0.0;
    for (const Cell& cell : section.cells) {
      lines.push_back(wrappedLines(cr, cell, cellWidth));
      double text = 0.0;
      for (const CellLine& line : lines.back()) text += heightOf(line.kind);
      mostText = std::max(mostText, text);
    }
    const double textHeight = PictureToText + mostText;
    const double scale =
        std::min({cellWidth / DiagramArea.width,
                  (cellHeight - textHeight) / (DiagramArea.height * PixelAspect), MaxPictureScale});

    for (std::size_t first = 0; first < section.cells.size();
         first += static_cast<std::size_t>(perPage)) {
      ++pageNumber_;
      drawHeading(section, first == 0);
      const double pageTop = Margin + headerHeight(section, first == 0);
      for (std::size_t i = first;
           i < std::min(section.cells.size(), first + static_cast<std::size_t>(perPage)); ++i) {
        const auto slot = static_cast<int>(i - first);
        const double x = Margin + (slot % section.columns) * (cellWidth + GapX);
        const double y = pageTop + (slot / section.columns) * (cellHeight + GapY);
        drawCell(section.cells[i], lines[i], x, y, scale);
      }
      drawFooter(footer);
      cairo_show_page(cr);
    }
  }

  void drawHeading(const Section& section, bool firstPage) {
    cairo_t* cr = context_.get();
    cairo_set_source_rgb(cr, 0, 0, 0);
    useFont(cr, TitleSize, true);
    double baseline = Margin + TitleSize;
    showText(cr, Margin, baseline, section.title);
    baseline += 6.0;
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, Margin, baseline);
    cairo_line_to(cr, size_.width - Margin, baseline);
    cairo_stroke(cr);
    baseline += 8.0;
    if (!firstPage) return;
    useFont(cr, BodySize, false);
    if (section.nameLine) {
      baseline += LineHeight * 1.5;
      const double dateX = Margin + (size_.width - 2 * Margin) * 0.62;
      for (auto [label, x, end] : {std::tuple{"Name:", Margin, dateX - 24.0},
                                   std::tuple{"Date:", dateX, size_.width - Margin}}) {
        showText(cr, x, baseline, label);
        const double lineStart = x + textWidth(cr, label) + 6.0;
        cairo_move_to(cr, lineStart, baseline + 1.5);
        cairo_line_to(cr, end, baseline + 1.5);
        cairo_stroke(cr);
      }
      baseline += LineHeight * 0.5;
    }
    for (const std::string& line : section.introduction) {
      baseline += LineHeight;
      showText(cr, Margin, baseline, line);
    }
  }

  void drawCell(const Cell& cell, const std::vector<CellLine>& lines, double x, double y,
                double scale) {
    cairo_t* cr = context_.get();
    if (cell.picture != nullptr) drawPicture(cr, *cell.picture, style_.ink, x, y, scale);
    double baseline = y + DiagramArea.height * scale * PixelAspect + PictureToText + BodySize;
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const CellLine& line : lines) {
      if (line.kind == LineKind::AnswerBoxes) {
        drawAnswerBoxes(cr, x, baseline);
      } else {
        useFont(cr, line.kind == LineKind::Note ? NoteSize : BodySize, line.kind == LineKind::Bold);
        showText(cr, x, baseline, line.text);
      }
      baseline += heightOf(line.kind);
    }
  }

  void drawFooter(const std::string& footer) {
    cairo_t* cr = context_.get();
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    useFont(cr, FooterSize, false);
    const double baseline = size_.height - Margin;
    showText(cr, Margin, baseline, footer);
    const std::string number =
        "Page " + std::to_string(pageNumber_) + " of " + std::to_string(pageCount_);
    showText(cr, size_.width - Margin - textWidth(cr, number), baseline, number);
  }

  PageStyle style_;
  PageSize size_;
  std::vector<std::uint8_t> bytes_;
  SurfacePointer surface_;
  ContextPointer context_;
  int pageCount_ = 0;
  int pageNumber_ = 0;
};

std::string questionHeading(const WorksheetQuestion& question) {
  return "Question " + std::to_string(question.number) + ": " + question.formName;
}

// The tutor's opening of the fallacy line, without its closing blank.
std::string fallaciesHeading() {
  std::string_view text = FallaciesOpening;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The tutor's verdict and fallacies, then what the analysis adds, as a cell's plain lines.
void addVerdictLines(Cell& cell, const JudgedForm& form) {
  cell.lines.push_back({LineKind::Plain, form.verdict});
  if (!form.fallacies.empty()) {
    cell.lines.push_back({LineKind::Plain, fallaciesHeading()});
    cell.lines.push_back({LineKind::Plain, form.fallacies});
  }
  const AnalysisNotes& notes = form.notes;
  for (const std::string* note : {&notes.name, &notes.rules, &notes.counterexample}) {
    if (!note->empty()) cell.lines.push_back({LineKind::Plain, *note});
  }
}

// A page's footer: under the Boolean reading it says so, as the tutor's screen does.
std::string footerText(std::string text, Reading reading) {
  if (reading == Reading::Boolean) text += ", Boolean reading";
  return text;
}

// The document's pages as a PDF, in the handout's own font or not at all.
PdfResult drawnPdf(const Document& document, PageStyle style) {
  if (std::optional<std::string> problem = fontProblem()) return *problem;
  return PdfPages(document, style).finish();
}

}  // namespace

PdfResult reviewPdf(const std::vector<ReviewDiagram>& diagrams, PageStyle style, Reading reading) {
  Document document{
      "Syllogrid: the 64 diagrams of the review", footerText("Syllogrid review", reading), {}};
  Section section{
      "Venn diagrams of all 64 premise pairs", {}, false, ReviewColumns, ReviewRows, {}};
  for (const ReviewDiagram& diagram : diagrams) {
    section.cells.push_back({&diagram.picture,
                             {{LineKind::Bold, std::to_string(diagram.number) + " of " +
                                                   std::to_string(ReviewDiagramCount)},
                              {LineKind::Plain, diagram.majorPremise},
                              {LineKind::Plain, diagram.minorPremise}}});
  }
  document.sections.push_back(std::move(section));
  return drawnPdf(document, style);
}

PdfResult worksheetPdf(const Worksheet& worksheet, PageStyle style, QuestionNames names) {
  const std::string seed = std::to_string(worksheet.seed);
  Document document{"Syllogrid worksheet",
                    footerText("Syllogrid worksheet, seed " + seed, worksheet.reading),
                    {}};
  Section questions{"Syllogrid worksheet",
                    {"Diagram the premises of each argument: shade the regions that they declare "
                     "empty",
                     "and put an \"x\" where they say that something exists. Then tick whether "
                     "the form is valid."},
                    true,
                    QuestionColumns,
                    QuestionRows,
                    {}};
  Section answers{"Answer key", {}, false, AnswerColumns, AnswerRows, {}};
  for (const WorksheetQuestion& question : worksheet.questions) {
    const std::string askedHeading = names == QuestionNames::Shown
                                         ? questionHeading(question)
                                         : "Question " + std::to_string(question.number);
    Cell asked{&worksheet.emptyDiagram, {{LineKind::Bold, askedHeading}}};
    for (const std::string& statement : question.statements) {
      asked.lines.push_back({LineKind::Plain, statement});
    }
    asked.lines.push_back({LineKind::AnswerBoxes, ""});
    questions.cells.push_back(std::move(asked));

    Cell answered{&question.diagram, {{LineKind::Bold, questionHeading(question)}}};
    addVerdictLines(answered, question);
    answers.cells.push_back(std::move(answered));
  }
  document.sections.push_back(std::move(questions));
  document.sections.push_back(std::move(answers));
  return drawnPdf(document, style);
}

PdfResult formsPdf(const FormsBooklet& booklet, PageStyle style) {
  Document document{
      "Syllogrid: all 256 syllogism forms", footerText("Syllogrid forms", booklet.reading), {}};
  Section section{"The 256 syllogism forms",
                  {"Each form with the diagram of its premises, the tutor's verdict, and in the "
                   "textbooks' words",
                   "its classical name or the rules it breaks, with a counterexample from "
                   "everyday classes."},
                  false,
                  FormColumns,
                  FormRows,
                  {}};
  for (const FormEntry& entry : booklet.forms) {
    Cell cell{&booklet.diagrams[entry.diagram], {{LineKind::Bold, entry.formName}}};
    for (const std::string& statement : entry.statements) {
      cell.lines.push_back({LineKind::Plain, statement});
    }
    addVerdictLines(cell, entry);
    section.cells.push_back(std::move(cell));
  }
  document.sections.push_back(std::move(section));
  return drawnPdf(document, style);
}

}  // namespace syllogrid
