package teste.diops.comum;

import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;

// Appends what a stand-in received (both stand-in archives carry this class) to the file named by DIOPS_JAVA_REGISTRO, one call a line.
public final class Registro {
    public static synchronized void anotar(String... campos) {
        String arquivo = System.getenv("DIOPS_JAVA_REGISTRO");
        if (arquivo == null)
            return;
        try (FileOutputStream saida = new FileOutputStream(arquivo, true)) {
            saida.write((String.join("|", campos) + "\n").getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            throw new RuntimeException(e);
        }
    }
}
