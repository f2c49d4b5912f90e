/*
 * Checks Brazilian document numbers, names, contact data, periods and times given as text,
 * returning true or false and leaving the reason in one shared error state. Apart from
 * ValidRegistroANS and Contens, the checks start with ClearErrors, so a caller must read GetErrors
 * before running the next one. Some refusals write no text, so the returned value decides and not
 * an empty GetErrors. Checks that call other checks rely on this state too, and either keep the
 * inner message or replace it.
 */
#include "framework/validation/kv_valid.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid_digits.h"
#include "framework/validation/kv_valid_ie.h"

#include <QStringList>
#include <vector>

namespace KVValid {

namespace {

using namespace KVValidDigits;

struct ErrorState {
    QString text;
    bool flag = false;
};

ErrorState &state()
{
    // Created on first use and then shared by every function here, which is how GetErrors sees
    // what the last check wrote.
    static ErrorState s;
    return s;
}

void AppendError(const QString &text)
{
    state().flag = true;
    // Texts are joined without a separator, so messages from checks that do not clear the state
    // run together.
    state().text += text;
}

const QString kLineBreak = QStringLiteral("\r\n");
const QString kCnpjMask = QStringLiteral("##.###.###/####-##;0");
const QString kCpfMask = QStringLiteral("###.###.###-##;0");
const QString kPeriodMask = QStringLiteral("####/##;0");

// Latin-1 letters accepted in names besides A-Z (upper case; the lower-case
// forms are 0x20 above).
bool isNameAccent(QChar c, bool withNTilde)
{
    // Only the upper-case forms are listed; adding 0x20 gives the lower-case one, as 0xC7 gives
    // 0xE7. The N with tilde is left out because just one of the two callers accepts it.
    static const char16_t upper[] = {
        0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCD, 0xD3, 0xD4, 0xD5, 0xD6, 0xDA, 0xDC};
    const char16_t u = c.unicode();
    if (withNTilde && (u == 0xD1 || u == 0xF1))
        return true;
    for (const char16_t a : upper)
        if (u == a || u == a + 0x20)
            return true;
    return false;
}

bool isPersonNameChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\'') || IsAsciiLetter(c) || isNameAccent(c, true);
}

bool isNameFieldChar(QChar c)
{
    // Wider than the set for a person's name in digits and signs, but without the N with tilde, so
    // "PEÑA" passes ValidName's character test and fails this one.
    static const QString extra = QStringLiteral(" &'+,-./\\]");
    return extra.contains(c) || IsDigit(c) || IsAsciiLetter(c) || isNameAccent(c, false);
}

bool isEmailAtomChar(QChar c)
{
    // The dot is missing on purpose: ValidEmail handles it as a separator between atoms, which is
    // how it refuses two dots in a row.
    static const QString extra = QStringLiteral("!#$%&'*+-=?^_`{|}~");
    const char16_t u = c.unicode();
    return extra.contains(c) || IsDigit(c) || IsAsciiLetter(c) || (u >= 128 && u <= 255);
}

} // namespace

void ClearErrors()
{
    state().text.clear();
    state().flag = false;
}

QString GetErrors() { return state().text; }

QString TextoLongo(const QString &fieldName, qsizetype length, int maximum)
{
    return QStringLiteral("O campo \"%1\" tem %2 caracteres; o máximo é %3. Abrevie-o para gravar.")
        .arg(fieldName)
        .arg(length)
        .arg(maximum);
}

QString GetRequeridMSG(const QString &fieldName)
{
    return QStringLiteral("O preenchimento do campo ") + fieldName + QStringLiteral(" é obrigatório");
}

QString GetInvalidMSG(const QString &fieldName, const QString &fieldValue)
{
    return fieldName + QLatin1Char(' ') + fieldValue + QStringLiteral(" é inválido");
}

bool ValidCNPJ(const QString &cnpj, bool requerid)
{
    ClearErrors();
    if (KVString::Empty(cnpj) && requerid) {
        AppendError(GetRequeridMSG(QStringLiteral("CNPJ")));
        return false;
    }
    // Measured on the text as typed, punctuation included; the exact count of 14 is tested after
    // the punctuation is removed.
    if (cnpj.size() < 14) {
        AppendError(QStringLiteral("CNPJ inválido, deve ter no minímo 14 dígitos."));
        return false;
    }
    // All weighted sums of this number are zero, so it is refused by value and not left to the
    // check digits.
    if (cnpj == QLatin1String("00000000000000")) {
        AppendError(QStringLiteral("O CNPJ ") + KVString::ApplyEditMask(cnpj, kCnpjMask) +
                    QStringLiteral(" é inválido."));
        return false;
    }
    const QString clean = RemoveChars(cnpj, QStringLiteral(".-/"));
    bool valid = clean.size() == 14 && AllDigits(clean);
    if (valid) {
        // The first digit covers positions 0 to 11, and the second covers them again with the
        // first digit added at weight 2. For 12345678000195 the first sum is 222, remainder 2,
        // digit 9; the second is 219 + 9 * 2 = 237, remainder 6, digit 5.
        const int dv1 = Mod11(WeightedSum(clean, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
        const int dv2 = Mod11(WeightedSum(clean, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}) + dv1 * 2);
        valid = DigitAt(clean, 12) == dv1 && DigitAt(clean, 13) == dv2;
    }
    if (!valid) {
        AppendError(QStringLiteral("O CNPJ ") + KVString::ApplyEditMask(clean, kCnpjMask) +
                    QStringLiteral(" é inválido."));
        return false;
    }
    return true;
}

bool ValidCPF(const QString &cpf, bool requerid)
{
    ClearErrors();
    if (KVString::Empty(cpf)) {
        if (!requerid)
            return true;
        AppendError(GetRequeridMSG(QStringLiteral("CPF")));
        return false;
    }
    if (cpf.size() < 11) {
        AppendError(QStringLiteral("CPF inválido, deve ter no minímo 11 dígitos"));
        return false;
    }
    // Reads the first character, so the text must not be empty. The length test above ensures that
    // for cpf, and the size test that comes first in the condition below ensures it for clean.
    const auto repeated = [](const QString &text) { return text.count(text.at(0)) == text.size(); };
    // 00000000191 satisfies the check digits: the sums 2 and 3 + 9 * 2 = 21 give 9 and 1. It
    // therefore has to be refused by value.
    if (repeated(cpf) || cpf == QLatin1String("00000000191")) {
        AppendError(GetInvalidMSG(QStringLiteral("CPF"), KVString::ApplyEditMask(cpf, kCpfMask)));
        return false;
    }
    const QString clean = RemoveChars(cpf, QStringLiteral(".-"));
    // A number of one repeated digit satisfies the check digits but is never
    // issued, written with or without its punctuation.
    bool valid = clean.size() == 11 && AllDigits(clean) && !repeated(clean);
    if (valid) {
        // For 12345678909 the first sum is 210, remainder 1, which gives the digit 0. The second
        // is 255 + 0 * 2 = 255, remainder 2, digit 9.
        const int dv1 = Mod11(WeightedSum(clean, WeightsDownTo2(10)));
        const int dv2 = Mod11(WeightedSum(clean, {11, 10, 9, 8, 7, 6, 5, 4, 3}) + dv1 * 2);
        valid = DigitAt(clean, 9) == dv1 && DigitAt(clean, 10) == dv2;
    }
    if (!valid) {
        AppendError(GetInvalidMSG(QStringLiteral("CPF"), KVString::ApplyEditMask(clean, kCpfMask)));
        return false;
    }
    return true;
}

bool ValidCEI(const QString &cei, bool required)
{
    ClearErrors();
    if (KVString::Empty(cei)) {
        if (!required)
            return true;
        AppendError(GetRequeridMSG(QStringLiteral("CEI")));
        return false;
    }
    const QString value = KVString::Trim(cei);
    // Ten leading zeros are refused here, before the check digit is computed.
    bool valid = value.size() == 12 && AllDigits(value) && value.left(10) != QLatin1String("0000000000");
    if (valid) {
        const int sum = WeightedSum(value, {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4});
        // The check digit comes from the last two digits of the sum, added together. A sum of 187
        // gives 7 + 8 = 15, so a is 5 and the digit is 5. A sum of 173 gives 3 + 7 = 10, so a is
        // 0, and the special case below keeps the digit at 0 instead of 10.
        const int a = (sum % 10 + (sum / 10) % 10) % 10;
        const int dv = a == 0 ? 0 : 10 - a;
        valid = DigitAt(value, 11) == dv;
    }
    if (!valid) {
        AppendError(QStringLiteral("CEI inválido. Informado: ") + value);
        return false;
    }
    return true;
}

bool ValidPIS(const QString &pis)
{
    ClearErrors();
    const QString value = KVString::Trim(pis);
    // The number is optional: an empty one is valid, and there is no parameter to require it.
    if (value.isEmpty())
        return true;
    // Refused without a message, so GetErrors is empty for a short number or one with other
    // characters.
    if (value.size() <= 10 || !AllDigits(value))
        return false;
    // For 12345678900 the sum of the first ten digits is 231, a multiple of 11, which gives the
    // digit 0 expected at position 10.
    const int dv = Mod11(WeightedSum(value, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    if (DigitAt(value, 10) != dv) {
        AppendError(GetInvalidMSG(QStringLiteral("PIS"), value));
        return false;
    }
    return true;
}

bool ValidRegistroANS(const QString &registroANS)
{
    // The state is not cleared in this function, so its message is added to whatever an earlier
    // check left; call ClearErrors first to get this message alone.
    if (KVString::Empty(registroANS) || KVString::Equals(registroANS, QStringLiteral("000000"))) {
        AppendError(QStringLiteral("O registro ANS não foi informado."));
        return false;
    }
    if (!KVString::IsNumeric(registroANS)) {
        AppendError(QStringLiteral("Registro ANS inválido, deve ser somente números."));
        return false;
    }
    if (registroANS.size() < 6) {
        AppendError(QStringLiteral("Registro ANS inválido, deve ter tamanho de 6."));
        return false;
    }
    return true;
}

bool ValidCEP(const QString &cep, bool requerid)
{
    ClearErrors();
    if (KVString::Empty(cep)) {
        if (!requerid)
            return true;
        AppendError(GetRequeridMSG(QStringLiteral("CEP")));
        return false;
    }
    // The text is neither trimmed nor stripped of its hyphen: 01310100 passes this test, while
    // 01310-100 has nine characters and is refused.
    if (cep.size() != 8) {
        AppendError(QStringLiteral("CEP inválido, deve conter 8 dígitos"));
        return false;
    }
    if (!AllDigits(cep)) {
        AppendError(QStringLiteral("CEP inválido, deve conter somente dígitos numéricos."));
        return false;
    }
    if (cep == QLatin1String("00000000")) {
        AppendError(QStringLiteral("CEP inválido. Informado: ") + cep);
        return false;
    }
    return true;
}

bool ValidMunicipio(int municipioID, bool requerid)
{
    ClearErrors();
    if (municipioID == 0 && requerid) {
        AppendError(GetRequeridMSG(QStringLiteral("Município")));
        return false;
    }
    // Six digits are a code without its check digit, seven a code with it. The minus sign counts
    // as a character here, so -12345 would measure 6; that is why negatives are tested separately.
    const qsizetype digits = QString::number(municipioID).size();
    if (municipioID < 0 || digits < 6 || digits > 7) {
        AppendError(QStringLiteral("Quantidade de dígitos no código do Município é inválida"));
        return false;
    }
    return true;
}

QString CodigoMunicipioDaLista(const QString &texto)
{
    const QString codigo = texto.trimmed();
    bool numero = false;
    const qint64 valor = codigo.toLongLong(&numero);
    // Text that is not a plain seven-digit code is returned trimmed but otherwise unchanged. The
    // leading zero is excluded because it would be lost in the conversion to a number.
    if (!numero || codigo.size() != 7 || codigo.startsWith(u'0'))
        return codigo;
    const qint64 seis = valor / 10;
    // Shortens a seven-digit code to six when its last digit is right. For 3550308 seis is 355030,
    // whose complete code is 3550308 again, so the result is "355030"; with any other last digit
    // the seven digits come back as they were.
    return TZQLib::GetMunicipioDigitoVerificador(seis) == valor ? QString::number(seis) : codigo;
}

bool ValidCRC(const QString &value)
{
    ClearErrors();
    const QString crc = KVString::Trim(value);
    if (crc.size() < 9) {
        AppendError(QStringLiteral("O CRC deve ter no minímo 9 dígitos no formato UF-999999-X"));
        return false;
    }
    const QString uf = crc.left(2);
    if (!ValidUF(uf)) {
        // ValidUF has just written its own message; it is dropped so that only the one about the
        // CRC remains.
        ClearErrors();
        AppendError(QStringLiteral("Os 2 primeiros digitos do CRC devem representar a UF, valor inválido: ") + uf);
        return false;
    }
    // The parts are read by position: two characters of UF, six digits and one kind. SP123456O
    // gives SP, 123456 and O.
    const QString number = crc.mid(2, 6);
    if (!AllDigits(number)) {
        AppendError(QStringLiteral("Os dígitos 3 a 8 do CRC devem ser numéricos, valor inválido: ") + number);
        return false;
    }
    static const QStringList kinds = {QStringLiteral("O;Original"),
                                      QStringLiteral("T;Transferido"),
                                      QStringLiteral("S;Secundário"),
                                      QStringLiteral("P;Provisório")};
    const QString kind = crc.mid(8, 1);
    QStringList lines;
    for (const QString &k : kinds) {
        if (KVString::Equals(kind, KVString::XParamStr(1, k)))
            return true;
        // The accepted kinds are collected during the search, so the message can list them all
        // when none matches.
        lines << KVString::XParamStr(1, k) + QLatin1Char('-') + KVString::XParamStr(2, k);
    }
    AppendError(QStringLiteral("O dígito 9 do CRC não é válido: ") + kind +
                QStringLiteral(". Ele deve ser um dos valores:") + kLineBreak + lines.join(kLineBreak));
    return false;
}

bool ValidIE(const QString &fsDocto, const QString &fsComplemento)
{
    ClearErrors();
    const QString docto = KVString::Trim(fsDocto);
    if (docto.isEmpty()) {
        AppendError(GetRequeridMSG(QStringLiteral("Inscrição Estadual")));
        return false;
    }
    const QString uf = KVString::Trim(fsComplemento).toUpper();
    // The message is the one ValidUF left in the shared state.
    if (!ValidUF(uf))
        return false;
    // Tested after the UF, so an exempt registration still needs a valid state.
    if (KVString::Equals(docto, QStringLiteral("ISENTO")))
        return true;
    // An empty result means the number follows the rules of that state; otherwise it is the
    // message to show.
    const QString fault = KVValidIE::Fault(docto, uf);
    if (!fault.isEmpty()) {
        AppendError(fault);
        return false;
    }
    return true;
}

// Voter title: 8-digit sequence, 2-digit state (01 to 28) and two check digits;
// in the states 01 and 02 a remainder 0 gives the digit 1.
bool ValidTituloEleitor(const QString &tituloEleitor)
{
    ClearErrors();
    const QString value = KVString::Trim(tituloEleitor);
    const QString digits = RemoveChars(value, QStringLiteral(" .-/"));
    bool valid = !digits.isEmpty() && digits.size() <= 12 && AllDigits(digits);
    if (valid) {
        // Zeros dropped at the left are put back, so that the state stands at positions 8 and 9
        // and the check digits at 10 and 11.
        const QString t = digits.rightJustified(12, QLatin1Char('0'));
        const int region = t.mid(8, 2).toInt();
        valid = region >= 1 && region <= 28;
        if (valid) {
            const auto digit = [region](int sum) {
                const int r = sum % 11;
                if (r == 10)
                    return 0;
                if (r == 0 && (region == 1 || region == 2))
                    return 1;
                return r;
            };
            // For 123456780191 the sequence 12345678 sums to 240, remainder 9, the first digit.
            // The second takes the state 01 and that digit: 0 * 7 + 1 * 8 + 9 * 9 = 89, remainder
            // 1.
            const int dv1 = digit(WeightedSum(t, {2, 3, 4, 5, 6, 7, 8, 9}));
            const int dv2 = digit(DigitAt(t, 8) * 7 + DigitAt(t, 9) * 8 + dv1 * 9);
            valid = DigitAt(t, 10) == dv1 && DigitAt(t, 11) == dv2;
        }
    }
    if (!valid) {
        AppendError(GetInvalidMSG(QStringLiteral("Título Eleitor"), value));
        return false;
    }
    return true;
}

bool ValidDate(const QString &dateStr, bool canEmpty)
{
    ClearErrors();
    // Neither this refusal nor the one below writes a message, so the caller has to word it.
    if (KVString::Empty(dateStr))
        return canEmpty;
    QDate date;
    // Besides being readable as a short date, the value must fall in 1900 or later.
    return KVDate::TryParseShortDate(KVString::Trim(dateStr), date) && date.year() >= 1900;
}

bool ValidName(const QString &name)
{
    ClearErrors();
    // Works on a trimmed upper-case copy, so blanks at the ends and lower-case letters do not
    // cause a refusal; the caller's text is not changed.
    const QString value = KVString::Trim(name).toUpper();
    if (value.isEmpty()) {
        AppendError(QStringLiteral("O Nome não foi informado."));
        return false;
    }
    for (const QChar c : value) {
        if (!isPersonNameChar(c)) {
            AppendError(QStringLiteral("Caracter \"") + c + QStringLiteral("na posição\" inválido no nome"));
            return false;
        }
    }
    // Must come before the split: with no double blank and no blank at the ends, none of the words
    // can be empty.
    if (value.contains(QStringLiteral("  "))) {
        AppendError(QStringLiteral("Mais de um espaço entre palavras e/ou espaços no final ou início do nome."));
        return false;
    }
    const QStringList words = value.split(QLatin1Char(' '));
    if (words.size() < 2) {
        AppendError(QStringLiteral("Nome deve ter mais de uma palavra."));
        return false;
    }
    // A single letter as first or last word has to be one of these, so "O SILVA" passes and "A
    // SILVA" is refused.
    const QString edgeLetters = QStringLiteral("DIOUY");
    if (words.first().size() == 1 && !edgeLetters.contains(words.first())) {
        AppendError(QStringLiteral("Parte Inicial do nome inválida: ") + words.first());
        return false;
    }
    // Covers the words between the first and the last, so it does not run for two words. Only E
    // and Y may stand alone there: "MARIA E SILVA" passes and "MARIA D SILVA" does not.
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        const QString &w = words.at(i);
        if (w.size() == 1 && w != QLatin1String("E") && w != QLatin1String("Y")) {
            AppendError(QStringLiteral("Parte Intermediária do nome inválida: ") + w);
            return false;
        }
    }
    if (words.last().size() == 1 && !edgeLetters.contains(words.last())) {
        AppendError(QStringLiteral("Parte final do nome inválida: ") + words.last());
        return false;
    }
    return true;
}

bool ValidNameStNome60(const QString &name, const QString &nomeCampo)
{
    ClearErrors();
    // A name not given is said so; the word rule is for a name that was typed.
    if (KVString::Empty(name)) {
        AppendError(GetRequeridMSG(nomeCampo));
        return false;
    }
    const QString informed = kLineBreak + QStringLiteral("Informado: ") + name;
    // The text is tested as given, neither trimmed nor put in upper case; the accepted set
    // contains both cases.
    for (const QChar c : name) {
        if (!isNameFieldChar(c)) {
            AppendError(QStringLiteral("Caractere \"") + c + QStringLiteral("\" inválido no ") + nomeCampo +
                        QLatin1Char('.') + informed);
            return false;
        }
    }
    if (name.contains(QStringLiteral("  "))) {
        AppendError(QStringLiteral("Mais de um espaço entre palavras e/ou espaços no final ou início do ") + nomeCampo +
                    QLatin1Char('.') + informed);
        return false;
    }
    // Every blank ends a piece (kept even when empty); a non-blank rest after the
    // last blank is one more piece.
    int pieces = static_cast<int>(name.count(QLatin1Char(' ')));
    // Without a blank this is -1, and the rest below is then the whole name. "ANA LIMA" has one
    // blank and a rest, two pieces; "ANA" has only the rest and "ANA " only the blank, one piece
    // each, so both are refused.
    const qsizetype lastBlank = name.lastIndexOf(QLatin1Char(' '));
    if (!KVString::Trim(name.mid(lastBlank + 1)).isEmpty())
        ++pieces;
    if (pieces < 2) {
        AppendError(nomeCampo + QStringLiteral(" deve ter mais de uma palavra.") + informed);
        return false;
    }
    return true;
}

bool ValidRazaoSocial(const QString &razaoSocial, bool isRequerido)
{
    ClearErrors();
    if (KVString::Empty(razaoSocial)) {
        if (!isRequerido)
            return true;
        AppendError(GetRequeridMSG(QStringLiteral("Razão Social")));
        return false;
    }
    // Words are counted first so that a single word is reported as "Razão Social"; messages from
    // the shared name check below speak of "Nome".
    if (KVString::WordCount(razaoSocial) >= 2)
        return ValidNameStNome60(razaoSocial, QStringLiteral("Nome"));
    AppendError(QStringLiteral("Razão Social deve ter mais de uma palavra."));
    return false;
}

bool ValidSimpleName(const QString &name)
{
    ClearErrors();
    if (KVString::Empty(name)) {
        AppendError(GetRequeridMSG(QStringLiteral("Razão Social")));
        return false;
    }
    // Looks at the number of words and not at their characters, unlike ValidRazaoSocial.
    if (KVString::WordCount(name) == 1) {
        AppendError(QStringLiteral("Razão Social deve ter mais de uma palavra."));
        return false;
    }
    return true;
}

bool ValidStringFromArray(const QString &value, const QString &characterValids)
{
    ClearErrors();
    // Stops at the first character outside the list, compared with exact case. An empty value has
    // nothing to refuse and is valid.
    for (const QChar c : value) {
        if (!characterValids.contains(c)) {
            // A blank between quotes would be hard to see in the message, so it is spelled out.
            const QString shown = c == QLatin1Char(' ') ? QStringLiteral("(espaço)") : QString(c);
            AppendError(QStringLiteral("O caracter \"") + shown + QStringLiteral("\" não é válido"));
            return false;
        }
    }
    return true;
}

bool ValidEmail(const QString &eMail, bool isRequerid)
{
    ClearErrors();
    const QString address = KVString::Trim(eMail);
    if (address.isEmpty()) {
        if (!isRequerid)
            return true;
        AppendError(GetRequeridMSG(QStringLiteral("Email")));
        return false;
    }
    int st = 0;
    int dots = 0;
    qsizetype consumed = 0;
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        int next = -1;
        switch (st) {
        case 0:
        case 5:
            if (isEmailAtomChar(c))
                next = 1;
            else if (c == QLatin1Char('"'))
                next = 2;
            break;
        case 1:
            if (c == QLatin1Char('@'))
                next = 6;
            else if (c == QLatin1Char('.'))
                next = 5;
            else if (isEmailAtomChar(c))
                next = 1;
            break;
        case 2:
            // Inside quotes a carriage return or a character above 255 is refused, unless a
            // backslash comes before it: state 3 accepts whatever follows.
            if (c == QLatin1Char('\\'))
                next = 3;
            else if (c == QLatin1Char('"'))
                next = 4;
            else if (u <= 255 && u != 13)
                next = 2;
            break;
        case 3:
            next = 2;
            break;
        case 4:
            if (c == QLatin1Char('@'))
                next = 6;
            else if (c == QLatin1Char('.'))
                next = 5;
            break;
        case 6:
            if (IsAsciiLetter(c))
                next = 7;
            break;
        case 7:
            if (IsAsciiLetter(c) || IsDigit(c))
                next = 7;
            else if (c == QLatin1Char('-'))
                next = 8;
            else if (c == QLatin1Char('.')) {
                next = 6;
                ++dots;
            }
            break;
        case 8:
            if (c == QLatin1Char('-'))
                next = 8;
            else if (IsAsciiLetter(c) || IsDigit(c))
                next = 7;
            break;
        default:
            break;
        }
        // Outside the switch, so this leaves the loop. consumed then stays below the length, which
        // marks the address as refused.
        if (next < 0)
            break;
        st = next;
        ++consumed;
    }
    if (consumed == address.size() && st == 7 && dots >= 1)
        return true;
    AppendError(GetInvalidMSG(QStringLiteral("Email"), address));
    return false;
}

bool ValidUF(const QString &uf)
{
    ClearErrors();
    if (KVString::Empty(uf)) {
        AppendError(GetRequeridMSG(QStringLiteral("UF")));
        return false;
    }
    // The list is fetched on the first call and kept, so later changes to it would not be seen
    // here.
    static const QStringList codes = KVData::GetListUF();
    if (codes.contains(uf.toUpper()))
        return true;
    AppendError(GetInvalidMSG(QStringLiteral("UF"), uf));
    return false;
}

bool Contens(const QString &s, const QString &values, const QString &fieldName)
{
    QStringList entries;
    KVString::Split(values, entries);
    for (const QString &entry : entries)
        if (KVString::Equals(s, entry))
            return true;
    // Like ValidRegistroANS, this adds to the shared text without clearing it, so several fields
    // can be checked in a row and reported together.
    AppendError(QStringLiteral("Conteúdo do campo ") + fieldName + QStringLiteral(" é inválido, pode conter: ") +
                entries.join(QStringLiteral(", ")));
    return false;
}

bool ValidPeriodo(const QString &periodoID, bool canEmpty)
{
    ClearErrors();
    if (KVString::Empty(periodoID) && canEmpty)
        return true;
    // Built before the tests because each of the three refusals below begins with it.
    const QString head = QStringLiteral("O Período ") + KVString::ApplyEditMask(periodoID, kPeriodMask) +
                         QStringLiteral(" é inválido.") + kLineBreak;
    // An empty period that is not allowed to be empty also ends here.
    if (periodoID.size() <= 5) {
        AppendError(head + QStringLiteral("Deve conter no mínimo 6 digítos no formato AAAA/MM, informado: ") +
                    periodoID);
        return false;
    }
    static const QStringList months = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    // Expects the digits without a slash: 202403 gives the month 03 and the year 2024, while
    // 2024/03 gives "/0" and is refused.
    const QString month = periodoID.mid(4, 2);
    if (!months.contains(month)) {
        AppendError(head + QStringLiteral("Mês deve ser intervalo de 01 a 12, foi informado: ") + month);
        return false;
    }
    const QString year = periodoID.left(4);
    // Compared as text, which orders years correctly because both sides have four digits.
    if (year < QLatin1String("2007") || year > QLatin1String("2090")) {
        AppendError(head + QStringLiteral("Ano deve ser intervalo de 2007 a 2090, foi informado: ") + year);
        return false;
    }
    return true;
}

bool ValidTrimestre(const QString &trimestreID)
{
    ClearErrors();
    if (KVString::Empty(trimestreID)) {
        AppendError(QStringLiteral("A Competência deve ser informada"));
        return false;
    }
    // The quarter stands where a period has its month, so the period check handles length and year
    // first. 202405 passes it as May and is refused by the quarter list below.
    if (!ValidPeriodo(trimestreID, false)) {
        // The message is copied and reworded before the state is cleared, or there would be
        // nothing left to reword.
        const QString text = GetErrors().replace(QStringLiteral("Período"), QStringLiteral("Trimestre"));
        ClearErrors();
        AppendError(text);
        return false;
    }
    const QString quarter = trimestreID.mid(4, 2);
    static const QStringList quarters = {"01", "02", "03", "04"};
    if (!quarters.contains(quarter)) {
        AppendError(QStringLiteral("A Competência ") + KVString::ApplyEditMask(trimestreID, kPeriodMask) +
                    QStringLiteral(" é inválido.") + kLineBreak +
                    QStringLiteral("Competência deve ser intervalo de 01 a 04, foi informado: ") + quarter);
        return false;
    }
    return true;
}

bool ValidTelefone(const QString &telefone, bool isRequerido)
{
    ClearErrors();
    const QString value = KVString::Trim(telefone);
    if (value.isEmpty() && !isRequerido)
        return true;
    // A required number left empty is refused here too, with the message about the count of
    // digits.
    if (value.size() < 6 || value.size() > 14) {
        AppendError(QStringLiteral("Número de telefone com quantidade de dígitos incorretos."));
        return false;
    }
    if (!AllDigits(value)) {
        AppendError(QStringLiteral("Número de telefone só pode conter dígitos."));
        return false;
    }
    return true;
}

bool ValidTime(const QString &valueTime)
{
    ClearErrors();
    QString text = valueTime;
    // The colons go, and the rest is read as one number: "8:30:00" becomes 83000, is padded to
    // 083000 and gives 8, 30 and 0.
    text.remove(QLatin1Char(':'));
    bool ok = false;
    const int number = KVString::Trim(text).toInt(&ok);
    // Text that is not a whole number, the empty text included, raises an exception instead of
    // returning false, so callers have to be ready for both.
    if (!ok)
        throw EKVError(QStringLiteral("'") + text + QStringLiteral("' não é um valor inteiro válido"));
    const QString six = QString::number(number).rightJustified(6, QLatin1Char('0'));
    const int hours = six.left(2).toInt();
    const int minutes = six.mid(2, 2).toInt();
    const int seconds = six.mid(4, 2).toInt();
    // The sign is tested on the number itself because -12345 fills the six places and its first
    // two characters read as -1, which is not above 23.
    if (number >= 0 && hours <= 23 && minutes <= 59 && seconds <= 59)
        return true;
    AppendError(QString::number(hours) + QLatin1Char(':') + QString::number(minutes) + QLatin1Char(':') +
                QString::number(seconds));
    return false;
}

bool ValidarEmail(const QString &value)
{
    ClearErrors();
    const qsizetype at = value.indexOf(QLatin1Char('@'));
    // Refuses an address without the sign, where the position is -1, and one that begins with it.
    // This simpler check returns false without a message throughout.
    if (at <= 0)
        return false;
    const QString local = value.left(at);
    const QString domain = value.mid(at + 1);
    if (domain.size() < 5)
        return false;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    // At least two characters must follow the first dot: in ab.co the dot is at 2, below 5 - 2 =
    // 3, while in abc.d it is at 3 and is refused.
    if (dot < 0 || dot >= domain.size() - 2)
        return false;
    const auto plain = [](const QString &part) {
        for (const QChar c : part)
            if (!IsAsciiLetter(c) && !IsDigit(c) && c != QLatin1Char('_') && c != QLatin1Char('-') &&
                c != QLatin1Char('.'))
                return false;
        return true;
    };
    // A second @ falls into domain and is refused here, as is a plus sign, which ValidEmail
    // accepts in the local part.
    return plain(local) && plain(domain);
}

bool ValidPlacaVeiculo(const QString &placa)
{
    ClearErrors();
    const QString value = placa.toUpper();
    bool valid = value.size() == 7;
    // The loop condition tests valid first, so a text of another length is never indexed. The
    // first three places need a letter and the last four a digit, as in ABC1234.
    for (qsizetype i = 0; valid && i < 7; ++i) {
        const QChar c = value.at(i);
        valid = i < 3 ? (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) : IsDigit(c);
    }
    if (valid)
        return true;
    // An empty plate is refused without a message, so the caller decides whether that matters.
    if (!KVString::Empty(placa))
        AppendError(GetInvalidMSG(QStringLiteral("Placa"), placa));
    return false;
}

bool ValidURL(const QString &)
{
    ClearErrors();
    return true;
}

bool ValidIP(const QString &ip)
{
    ClearErrors();
    // Empty groups are kept by the split, so 1..2.3 has four groups and is refused for the empty
    // one.
    const QStringList groups = ip.split(QLatin1Char('.'));
    if (groups.size() > 4)
        return false; // a fourth '.' is refused without a message
    bool valid = groups.size() == 4 && !ip.startsWith(QLatin1Char('0'));
    for (qsizetype i = 0; valid && i < groups.size(); ++i) {
        const QString &g = groups.at(i);
        // Below 256 and no leading zero: at most three digits in every group.
        valid = !g.isEmpty() && g.size() <= 3 && AllDigits(g) && g.toInt() < 256 &&
                !(g.size() > 1 && g.startsWith(QLatin1Char('0')));
    }
    if (valid)
        return true;
    // As with the plate, an empty address returns false and leaves no message.
    if (!KVString::Empty(ip))
        AppendError(GetInvalidMSG(QStringLiteral("IP"), ip));
    return false;
}

} // namespace KVValid
