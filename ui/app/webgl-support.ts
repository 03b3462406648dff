// One probe for what WebGL this engine offers, shared by the map (which needs WebGL 2) and the model worker.

/**
 * Whether a canvas gives a context of one of `kinds`, tried in order. The probe's context is given back at once:
 * engines keep only a handful of live contexts, and each would hold a drawing buffer for the page's life.
 */
export function supportsWebGL(kinds: readonly ('webgl2' | 'webgl')[] = ['webgl2', 'webgl']): boolean {
  try {
    const canvas = document.createElement('canvas');
    for (const kind of kinds) {
      const gl = canvas.getContext(kind) as WebGLRenderingContext | WebGL2RenderingContext | null;
      if (!gl) continue;
      gl.getExtension('WEBGL_lose_context')?.loseContext();
      return true;
    }
    return false;
  } catch {
    return false;
  }
}
