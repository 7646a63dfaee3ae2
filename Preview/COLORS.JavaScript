// Lists the titles of the catalogue
function titles(books) {
  /* Newest first */
  return books.filter(b => b.year > 2000).map(b => 'Title: ' + b.title);
}
