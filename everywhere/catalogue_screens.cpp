// SPDX-License-Identifier: GPL-3.0-or-later
#include "everywhere/catalogue_screens.h"

#include <QApplication>

#include "forms/form_registry.h"
#include "screens/book_section.h"
#include "shell/knihyo.h"
#include "shell/window_openers.h"

namespace everywhere {

namespace {

using records::CatalogueKind;

// The opener of a screen shown without blocking.
const std::function<void()>* ModelessOpener(CatalogueKind kind) {
  shell::WindowOpeners& openers = shell::Openers();
  switch (kind) {
    case CatalogueKind::Video:
      return &openers.video;
    case CatalogueKind::Audio:
      return &openers.audio;
    case CatalogueKind::Cd:
      return &openers.cd;
    case CatalogueKind::Disk:
      return &openers.disk;
    case CatalogueKind::Notes:
      return &openers.notes;
    default:
      return nullptr;
  }
}

void ShowHit(screens::PageScreen* screen, int page, int field) {
  if (screen != nullptr) screen->ShowMarkedField(page, field);
}

}  // namespace

std::vector<records::CatalogueInfo> CataloguesNow() {
  records::SectionNames names;
  if (const shell::Knihyo* chooser = forms::Find<shell::Knihyo>()) {
    for (int section = 1; section <= 5; ++section)
      names[size_t(section - 1)] = chooser->sectionName(section);
  } else {
    names = records::ReadSectionNames();
  }
  return records::AllCatalogues(names);
}

screens::PageScreen* LoadedScreen(const records::CatalogueInfo& catalogue) {
  const QString& name = catalogue.window;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* screen = qobject_cast<screens::PageScreen*>(widget);
    if (screen != nullptr && screen->formName() == name && !screen->isUnloading()) return screen;
  }
  return nullptr;
}

std::vector<records::ShownPage> UnsavedPages(const std::vector<records::CatalogueInfo>& all) {
  std::vector<records::ShownPage> pages;
  for (size_t c = 0; c < all.size(); ++c) {
    const screens::PageScreen* screen = LoadedScreen(all[c]);
    if (screen == nullptr) continue;
    QByteArray record = screen->unsavedPage();
    if (!record.isEmpty()) pages.push_back({int(c), screen->currentPage(), std::move(record)});
  }
  return pages;
}

void OpenAtHit(const records::CatalogueInfo& catalogue, int page, int field) {
  switch (catalogue.kind) {
    case CatalogueKind::BookSection:
      // As the main window's first button and then the chooser's button of the section.
      forms::ShowModeless<shell::Knihyo>();
      ShowHit(&screens::LoadBookSection(catalogue.section), page, field);
      shell::Open(shell::Openers().bookSection, catalogue.section);
      return;
    case CatalogueKind::Lending:
      if (LoadedScreen(catalogue) == nullptr) shell::Open(shell::Openers().preloadLending);
      ShowHit(LoadedScreen(catalogue), page, field);
      shell::Open(shell::Openers().showLending);
      return;
    default:
      if (const auto* opener = ModelessOpener(catalogue.kind)) shell::Open(*opener);
      ShowHit(LoadedScreen(catalogue), page, field);
  }
}

}  // namespace everywhere
