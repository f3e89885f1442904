// pa11y's puppeteer downloads no browser of its own: the tests drive Debian's chromium.
module.exports = {skipDownload: true};
